#pragma once

#include "manage/TcPromTreeModel.h"

#include <QDialog>
#include <QStyle>

class QLabel;
class QPushButton;
class QSplitter;
class QToolButton;
class QTreeView;

// The object manager: the organisation's fixed sites and the quarterly sites
// not bound to one, for every kind or for one territory and kind. Fixed
// sites are created, changed and removed here, and quarterly sites bound to
// them; after every change both trees are read again and the focus goes
// back to the node concerned.
class TFrmPromManager : public QDialog
{
    Q_OBJECT

public:
    // An empty territory and kind -1 show the whole organisation.
    TFrmPromManager(QWidget* owner, const QString& oktmo, int typeNv, int orgId);

    static QString RemoveHint();
    static QString BindHint();
    static QString CreateByDynamicHint();
    // The captions above the trees and the note of an empty left tree.
    static QString DynamicCaption();
    static QString StaticCaption();
    static QString DynamicEmptyText();

public Q_SLOTS:
    void CreateFixed();
    void EditFixed();
    void RemoveFixed();
    void Bind();
    void CreateByDynamic();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString Caption() const;
    // The left tree takes half the width less 10 pixels.
    void HalveTrees();
    void CreateControls();
    QTreeView* CreateTree(TcPromTreeModel* model, const char* name, const QString& accessibleName);
    QLabel* CaptionLabel(const char* name, const QString& text, QWidget* buddy);
    // A tree under its caption (and the note, when there is one).
    QWidget* Pane(QLabel* caption, QTreeView* tree, QLabel* note);
    QToolButton* IconButton(const char* name, const QString& hint, QStyle::StandardPixmap icon);
    // Reads both trees again; the focus goes to the nodes with the keys.
    void Rebuild(const TcPromTreeModel::TKey& dynamicKey, const TcPromTreeModel::TKey& staticKey);
    void Restore(QTreeView* tree, const TcPromTreeModel* model, const TcPromTreeModel::TKey& key);
    void UpdateButtons();
    const TcPromTreeModel::TNode* DynamicNode() const;
    const TcPromTreeModel::TNode* StaticNode() const;
    const TcPromTreeModel::TNode* DynamicSite() const;
    const TcPromTreeModel::TNode* StaticSite() const;

    QString m_oktmo;
    int m_typeNv;
    int m_orgId;
    TcPromTreeModel* m_dynamicModel = nullptr;
    TcPromTreeModel* m_staticModel = nullptr;
    QTreeView* m_treeDynamic = nullptr;
    QTreeView* m_treeStatic = nullptr;
    QSplitter* m_splitter = nullptr;
    QLabel* m_lblDynamicEmpty = nullptr;
    QToolButton* m_btnBind = nullptr;
    QToolButton* m_btnCreateByDynamic = nullptr;
    QPushButton* m_btnCreate = nullptr;
    QPushButton* m_btnEdit = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnClose = nullptr;
};
