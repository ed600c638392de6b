/*
 * An item model that builds one tree of kind roots, territories and sites from TcPromTree data. It
 * owns the nodes through unique_ptr children under an invisible m_root, and each QModelIndex
 * carries a raw pointer to its TNode. Load rebuilds the whole tree inside a model reset and sorts
 * it. The side chosen at construction decides site texts, hints and which levels may be selected.
 * TKey, Find, NeighbourKey and FirstFocusable let a caller note a node, reload, and then put the
 * focus back on the same or a nearby node.
 */
#include "manage/TcPromTreeModel.h"

#include "calc/hierarchy/TcNvKind.h"

#include <QCollator>
#include <QColor>
#include <QFont>

#include <algorithm>

namespace {
const QCollator& Collator()
{
    // Built once and shared by every sort. Case-insensitive, so "abc" and "ABC" compare equal and
    // keep their load order.
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}
}

TcPromTreeModel::TcPromTreeModel(Side side, QObject* parent) : QAbstractItemModel(parent), m_side(side)
{
    // Level -1 is the same as a default TKey's level, which Find treats as "no node".
    m_root.level = -1;
}

TcPromTreeModel::~TcPromTreeModel() = default;

const QColor& TcPromTreeModel::Grey()
{
    static const QColor grey(128, 128, 128);
    return grey;
}

QString TcPromTreeModel::SiteText(const TcPromTree::TSite& site) const
{
    // For example, year 2016, quarter "1 кв" and name "A" give "(2016г, 1 кв):A". On the static
    // side, bound 3 and name "A" give "[ 3 ] A".
    if (m_side == Side::Dynamic)
        return QStringLiteral("(") + QString::number(site.year) + QStringLiteral("г, ") + site.quarter
               + QStringLiteral("):") + site.name;
    return QStringLiteral("[ ") + QString::number(site.bound) + QStringLiteral(" ] ") + site.name;
}

QString TcPromTreeModel::SiteHint(const TcPromTree::TSite& site) const
{
    if (m_side == Side::Dynamic)
        return QStringLiteral("Расчет за ") + site.quarter + QLatin1Char(' ') + QString::number(site.year)
               + QStringLiteral(" г., не прикрепленный к статическому объекту");
    return QStringLiteral("Прикреплено расчетов за кварталы: ") + QString::number(site.bound);
}

void TcPromTreeModel::Load(const QList<TcPromTree::TKind>& kinds)
{
    // The reset starts before the old nodes are freed, so views drop indexes whose internal
    // pointers would dangle.
    beginResetModel();
    m_root.children.clear();
    for (const TcPromTree::TKind& kind : kinds) {
        auto root = std::make_unique<TNode>();
        root->level = RootLevel;
        root->kind = kind.kind;
        root->text = TcNvKind::Title(kind.kind);
        // Raw parent pointers stay valid after the unique_ptr is moved into a children vector,
        // because moving the pointer does not move the node.
        root->parent = &m_root;
        for (const TcPromTree::TTerritory& territory : kind.territories) {
            auto area = std::make_unique<TNode>();
            area->level = TerritoryLevel;
            area->kind = kind.kind;
            area->oktmo = territory.oktmo;
            area->text = QStringLiteral("ОКТМО: ") + territory.oktmo;
            area->parent = root.get();
            for (const TcPromTree::TSite& site : territory.sites) {
                auto leaf = std::make_unique<TNode>();
                leaf->level = SiteLevel;
                leaf->kind = kind.kind;
                leaf->oktmo = territory.oktmo;
                leaf->text = SiteText(site);
                leaf->hint = SiteHint(site);
                leaf->id = site.id;
                leaf->name = site.name;
                leaf->quarterId = site.quarterId;
                leaf->parent = area.get();
                area->children.push_back(std::move(leaf));
            }
            root->children.push_back(std::move(area));
        }
        m_root.children.push_back(std::move(root));
    }
    // Sorting happens before endResetModel, so views only ever see the final row order.
    Sort(m_root);
    endResetModel();
}

void TcPromTreeModel::Sort(TNode& node)
{
    // Sorting compares the whole display text, so static sites order by their bracket prefix as
    // text: "[ 10 ] B" comes before "[ 2 ] A", because '1' sorts before '2'.
    std::stable_sort(node.children.begin(), node.children.end(),
                     [](const std::unique_ptr<TNode>& a, const std::unique_ptr<TNode>& b) {
                         return Collator().compare(a->text, b->text) < 0;
                     });
    for (const auto& child : node.children)
        Sort(*child);
}

const TcPromTreeModel::TNode* TcPromTreeModel::Node(const QModelIndex& index) const
{
    // The pointer was stored by createIndex in index() or IndexOf().
    return index.isValid() ? static_cast<const TNode*>(index.internalPointer()) : nullptr;
}

bool TcPromTreeModel::IsFocusable(const TNode& node) const
{
    // On the dynamic side only sites qualify. On the static side territories and sites qualify.
    return m_side == Side::Dynamic ? node.level == SiteLevel : node.level != RootLevel;
}

TcPromTreeModel::TKey TcPromTreeModel::KeyOf(const TNode* node)
{
    if (!node)
        return {};
    // A null node gives the default key, level -1, which Find maps to an invalid index.
    return TKey{node->level, node->kind, node->oktmo, node->id};
}

const TcPromTreeModel::TNode* TcPromTreeModel::FindNode(const TNode* from, const TKey& key) const
{
    for (const auto& child : from->children) {
        const TNode* node = child.get();
        // Sites match by id alone, in any kind or territory. Roots match by kind, and territories
        // by kind and oktmo. The search is depth-first, and the first match wins.
        const bool same = node->level == key.level
                          && (node->level == SiteLevel
                                  ? node->id == key.id
                                  : node->kind == key.kind && (node->level == RootLevel || node->oktmo == key.oktmo));
        if (same)
            return node;
        if (const TNode* found = FindNode(node, key))
            return found;
    }
    return nullptr;
}

QModelIndex TcPromTreeModel::Find(const TKey& key) const
{
    return key.level < 0 ? QModelIndex() : IndexOf(FindNode(&m_root, key));
}

TcPromTreeModel::TKey TcPromTreeModel::NeighbourKey(const QModelIndex& index) const
{
    const TNode* node = Node(index);
    if (!node)
        return {};
    // The index came from this model, so its row is the node's position among its siblings.
    const auto& siblings = node->parent->children;
    const int row = index.row();
    if (row + 1 < static_cast<int>(siblings.size()))
        return KeyOf(siblings[row + 1].get());
    if (row > 0)
        return KeyOf(siblings[row - 1].get());
    // With no siblings left, a dynamic site falls to an empty key, because its territory is not
    // focusable. A static site falls to its territory, and a static territory to nothing, because
    // roots are not focusable.
    return node->parent != &m_root && IsFocusable(*node->parent) ? KeyOf(node->parent) : TKey{};
}

const TcPromTreeModel::TNode* TcPromTreeModel::FirstFocusable(const TNode* from) const
{
    // A pre-order walk. On the static side it returns the first territory of the first kind.
    for (const auto& child : from->children) {
        if (IsFocusable(*child))
            return child.get();
        if (const TNode* found = FirstFocusable(child.get()))
            return found;
    }
    return nullptr;
}

QModelIndex TcPromTreeModel::FirstFocusable() const
{
    return IndexOf(FirstFocusable(&m_root));
}

QModelIndex TcPromTreeModel::IndexOf(const TNode* node) const
{
    // Top-level nodes have m_root as parent, which maps to the invalid index that parent() must
    // return for them.
    if (!node || node == &m_root)
        return {};
    const auto& siblings = node->parent->children;
    // The row is found by a linear scan of the siblings.
    for (int row = 0; row < static_cast<int>(siblings.size()); ++row)
        if (siblings[row].get() == node)
            return createIndex(row, 0, const_cast<TNode*>(node));
    return {};
}

QModelIndex TcPromTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // An invalid parent stands for the top level under m_root.
    const TNode* owner = parent.isValid() ? Node(parent) : &m_root;
    if (column != 0 || row < 0 || row >= static_cast<int>(owner->children.size()))
        return {};
    return createIndex(row, 0, owner->children[row].get());
}

QModelIndex TcPromTreeModel::parent(const QModelIndex& child) const
{
    const TNode* node = Node(child);
    return node ? IndexOf(node->parent) : QModelIndex();
}

int TcPromTreeModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 has children.
    if (parent.column() > 0)
        return 0;
    const TNode* owner = parent.isValid() ? Node(parent) : &m_root;
    return static_cast<int>(owner->children.size());
}

int TcPromTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TcPromTreeModel::data(const QModelIndex& index, int role) const
{
    const TNode* node = Node(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return node->text;
    case Qt::ToolTipRole:
        // Sites show their bare name and hint on two lines. Roots and territories, which have no
        // hint, repeat their text.
        return node->hint.isEmpty() ? node->text : node->name + QLatin1Char('\n') + node->hint;
    case Qt::FontRole:
        // Roots and territories are bold.
        if (node->level != SiteLevel) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ForegroundRole:
        // Grey goes only to nodes that cannot take the focus. The others keep the view's default
        // colour.
        return IsFocusable(*node) ? QVariant() : QVariant(Grey());
    default:
        return {};
    }
}

Qt::ItemFlags TcPromTreeModel::flags(const QModelIndex& index) const
{
    const TNode* node = Node(index);
    // Nodes that cannot take the focus are neither enabled nor selectable, so a click cannot
    // select a grey level.
    if (!node || !IsFocusable(*node))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
