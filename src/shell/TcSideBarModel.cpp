/*
 * Exposes a TcSideBarNode tree to Qt views. Each index carries a raw pointer to its node, and the
 * node's stored row and parent pointer give back its index. Every change through Add, Remove and
 * SortChildren must therefore keep those fields current and send the matching model signals. The
 * model owns the root, and indexes point into it until a node is removed or the tree is reset.
 */
#include "shell/TcSideBarModel.h"

#include <QColor>

#include <algorithm>

TcSideBarModel::TcSideBarModel(QObject* parent) : QAbstractItemModel(parent)
{
}

TcSideBarModel::~TcSideBarModel() = default;

QModelIndex TcSideBarModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 && m_root ? createIndex(0, 0, m_root.get()) : QModelIndex();
    const TcSideBarNode* owner = NodeOf(parent);
    if (row >= static_cast<int>(owner->children.size()))
        return {};
    return createIndex(row, 0, owner->children[static_cast<std::size_t>(row)].get());
}

QModelIndex TcSideBarModel::parent(const QModelIndex& child) const
{
    const TcSideBarNode* node = NodeOf(child);
    // The root's parent pointer is null, so its parent is the invalid index.
    return node == nullptr ? QModelIndex() : IndexOf(node->parent);
}

int TcSideBarModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_root ? 1 : 0;
    // Only column 0 has children; any other column of a parent yields none.
    if (parent.column() != 0)
        return 0;
    return static_cast<int>(NodeOf(parent)->children.size());
}

int TcSideBarModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TcSideBarModel::data(const QModelIndex& index, int role) const
{
    const TcSideBarNode* node = NodeOf(index);
    if (node == nullptr)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return node->DisplayText();
    case Qt::ForegroundRole:
        if (node->unbound && index != m_focused)
            return UnboundColor();
        return {};
    case KeyRole:
        return node->key;
    case LevelRole:
        return node->level;
    case KindRole:
        return node->kind;
    case UnboundRole:
        return node->unbound;
    default:
        return {};
    }
}

void TcSideBarModel::Reset(std::unique_ptr<TcSideBarNode> root)
{
    beginResetModel();
    m_root = std::move(root);
    if (m_root) {
        // A root handed in may still point at an old parent, but the root's index needs row 0 and
        // a null parent.
        m_root->parent = nullptr;
        m_root->row = 0;
    }
    endResetModel();
}

TcSideBarNode* TcSideBarModel::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<TcSideBarNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TcSideBarModel::IndexOf(const TcSideBarNode* node) const
{
    return node == nullptr ? QModelIndex() : createIndex(node->row, 0, const_cast<TcSideBarNode*>(node));
}

TcSideBarNode* TcSideBarModel::Find(int level, int key) const
{
    return m_root ? FindBelow(m_root.get(), level, key) : nullptr;
}

TcSideBarNode* TcSideBarModel::FindBelow(TcSideBarNode* node, int level, int key)
{
    // The search stops descending at the wanted level, so only nodes of that level are compared
    // and their subtrees are never visited.
    if (node->level == level)
        return node->key == key ? node : nullptr;
    for (const auto& child : node->children) {
        if (TcSideBarNode* found = FindBelow(child.get(), level, key))
            return found;
    }
    return nullptr;
}

TcSideBarNode* TcSideBarModel::Add(TcSideBarNode* parent, std::unique_ptr<TcSideBarNode> child)
{
    // The child is first appended at the end, so the insert signal matches what is done. The sort
    // then moves it as a layout change.
    const int row = static_cast<int>(parent->children.size());
    beginInsertRows(IndexOf(parent), row, row);
    TcSideBarNode* node = parent->Append(std::move(child));
    endInsertRows();
    SortChildren(parent);
    return node;
}

void TcSideBarModel::Remove(TcSideBarNode* node)
{
    TcSideBarNode* parent = node->parent;
    if (parent == nullptr) {
        Reset(nullptr);
        return;
    }
    // Erasing the unique_ptr frees the node with its whole subtree; later siblings are renumbered
    // so their indexes stay right.
    beginRemoveRows(IndexOf(parent), node->row, node->row);
    parent->children.erase(parent->children.begin() + node->row);
    parent->Renumber();
    endRemoveRows();
}

void TcSideBarModel::SetText(TcSideBarNode* node, const QString& text)
{
    node->text = text;
    EmitChanged(IndexOf(node));
}

void TcSideBarModel::SortChildren(TcSideBarNode* parent)
{
    const QModelIndex parentIndex = IndexOf(parent);
    Q_EMIT layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
    // Every persistent index is remembered by its node and then remapped to that node's new row
    // after the sort. Indexes outside this parent map back to the same rows.
    const QModelIndexList before = persistentIndexList();
    QList<TcSideBarNode*> nodes;
    nodes.reserve(before.size());
    for (const QModelIndex& index : before)
        nodes << NodeOf(index);
    parent->SortChildren();
    QModelIndexList after;
    after.reserve(before.size());
    for (TcSideBarNode* node : std::as_const(nodes))
        after << IndexOf(node);
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
}

void TcSideBarModel::SetFocused(const QModelIndex& index)
{
    // Both the old and the new focus are repainted, since the unbound colour depends on which node
    // has the focus.
    const QModelIndex previous = m_focused;
    m_focused = index;
    EmitChanged(previous);
    EmitChanged(index);
}

QColor TcSideBarModel::UnboundColor()
{
    return QColor(159, 53, 53);
}

void TcSideBarModel::EmitChanged(const QModelIndex& index)
{
    // An invalid index, such as the first previous focus, sends nothing.
    if (index.isValid())
        Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::ForegroundRole});
}
