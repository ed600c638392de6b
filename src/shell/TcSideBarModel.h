#pragma once

#include "shell/TcSideBarNode.h"

#include <QAbstractItemModel>
#include <QPersistentModelIndex>

#include <memory>

// The navigation tree's items: one column, the organisation's node as the
// only top-level row. Siblings are kept in the order of TcSideBarNode::Less.
// A site bound to no fixed site is drawn in red unless it has the focus.
class TcSideBarModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        LevelRole,
        KindRole,
        UnboundRole,
    };

    explicit TcSideBarModel(QObject* parent = nullptr);
    ~TcSideBarModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Replaces every node; null leaves the tree empty.
    void Reset(std::unique_ptr<TcSideBarNode> root);
    TcSideBarNode* Root() const { return m_root.get(); }

    TcSideBarNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const TcSideBarNode* node) const;
    // Depth-first from the root, among the nodes of the level.
    TcSideBarNode* Find(int level, int key) const;

    // Appends the child and puts the parent's children in order again.
    TcSideBarNode* Add(TcSideBarNode* parent, std::unique_ptr<TcSideBarNode> child);
    void Remove(TcSideBarNode* node);
    void SetText(TcSideBarNode* node, const QString& text);
    void SortChildren(TcSideBarNode* parent);

    // The node with the focus, drawn in the normal colour.
    void SetFocused(const QModelIndex& index);

    static QColor UnboundColor();

private:
    static TcSideBarNode* FindBelow(TcSideBarNode* node, int level, int key);
    void EmitChanged(const QModelIndex& index);

    std::unique_ptr<TcSideBarNode> m_root;
    QPersistentModelIndex m_focused;
};
