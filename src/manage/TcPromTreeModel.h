#pragma once

#include "calc/hierarchy/TcPromTree.h"

#include <QAbstractItemModel>

#include <memory>
#include <vector>

// One tree of the object manager: kind roots, territories ("ОКТМО: …") and
// sites. The dynamic side shows quarterly sites as "(2016г, 1 кв):name" and
// lets only them take the focus (the levels above are grey); the static side
// shows fixed sites as "[ n ] name" with n bound quarters, and every level
// but the roots (grey) takes the focus. A site's hint says what it stands for
// (the number in brackets included). Roots and territories are bold.
// Siblings are sorted by their text without case.
class TcPromTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum class Side { Dynamic, Static };
    static constexpr int RootLevel = 0;
    static constexpr int TerritoryLevel = 1;
    static constexpr int SiteLevel = 2;

    struct TNode
    {
        int level = RootLevel;
        int kind = 0;
        QString oktmo;
        QString text;
        // What the node's hint adds to its text (sites: what the node stands for).
        QString hint;
        // Sites: the key, the bare name and, on the dynamic side, the quarter.
        int id = 0;
        QString name;
        int quarterId = 0;
        TNode* parent = nullptr;
        std::vector<std::unique_ptr<TNode>> children;
    };

    // What a node is found again by after a rebuild.
    struct TKey
    {
        int level = -1;
        int kind = 0;
        QString oktmo;
        int id = 0;
    };

    explicit TcPromTreeModel(Side side, QObject* parent = nullptr);
    ~TcPromTreeModel() override;

    void Load(const QList<TcPromTree::TKind>& kinds);

    const TNode* Node(const QModelIndex& index) const;
    bool IsFocusable(const TNode& node) const;
    static TKey KeyOf(const TNode* node);
    // An invalid index when the node is gone.
    QModelIndex Find(const TKey& key) const;
    // The next sibling, else the previous one, else the parent when it may
    // take the focus: where the focus goes when the node leaves the tree.
    TKey NeighbourKey(const QModelIndex& index) const;
    QModelIndex FirstFocusable() const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    static const QColor& Grey();

private:
    QString SiteText(const TcPromTree::TSite& site) const;
    QString SiteHint(const TcPromTree::TSite& site) const;
    QModelIndex IndexOf(const TNode* node) const;
    const TNode* FindNode(const TNode* from, const TKey& key) const;
    const TNode* FirstFocusable(const TNode* from) const;
    static void Sort(TNode& node);

    Side m_side;
    TNode m_root;
};
