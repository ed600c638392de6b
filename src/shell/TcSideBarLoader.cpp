/*
 * Builds navigation subtrees one level at a time. Each level's rows come from a single
 * TcTreeReads::LevelRows call and are hung under the nodes made at the level above, matched by
 * parent key. ReadNode instead builds one node, reading its text and kind record by record.
 */
#include "shell/TcSideBarLoader.h"

#include "calc/hierarchy/TcNodeLevel.h"
#include "ops/tree/TcTreeReads.h"

#include <QHash>

namespace {
// The kind of an NV section is the number its title begins with.
int KindOfTitle(const QString& title)
{
    // Only the first character counts, so a title "3 ..." gives 3; a title that does not start
    // with a digit gives 0.
    return title.left(1).toInt();
}

int KindOrNone(int kind)
{
    // A negative kind read back becomes NoKind, the value that nodes above NV sections carry.
    return kind < 0 ? TcSideBarNode::NoKind : kind;
}
}

std::unique_ptr<TcSideBarNode> TcSideBarLoader::LoadOrg(int orgId)
{
    auto root = std::make_unique<TcSideBarNode>();
    root->level = TcNodeLevel::Organisation;
    root->key = orgId;
    root->text = QStringLiteral("Данные по организации");
    LoadLevels(*root, TcNodeLevel::Year, TcNodeLevel::Site);
    return root;
}

void TcSideBarLoader::LoadSections(TcSideBarNode& quarter)
{
    LoadLevels(quarter, TcNodeLevel::OktmoSection, TcNodeLevel::Site);
}

void TcSideBarLoader::LoadLevels(TcSideBarNode& top, int firstLevel, int lastLevel)
{
    // The top node is the only parent of the first level. Keys are looked up per level, so equal
    // keys at different levels do not collide.
    QHash<int, TcSideBarNode*> parents{{top.key, &top}};
    for (int level = firstLevel; level <= lastLevel; ++level) {
        QHash<int, TcSideBarNode*> nodes;
        std::vector<TcTreeRow> rows = TcTreeReads::LevelRows(level, firstLevel, top.key);
        nodes.reserve(static_cast<qsizetype>(rows.size()));
        for (TcTreeRow& row : rows) {
            TcSideBarNode* parent = parents.value(row.parent);
            // A row whose parent was not built at the level above is dropped, and so is everything
            // beneath it.
            if (parent == nullptr)
                continue;
            auto node = std::make_unique<TcSideBarNode>();
            node->level = level;
            node->key = row.key;
            node->text = std::move(row.text);
            node->expanded = row.expanded;
            if (level == TcNodeLevel::NvSection)
                node->kind = KindOfTitle(node->text);
            if (level == TcNodeLevel::Site) {
                // A site inherits the kind of the node it hangs under.
                node->kind = parent->kind;
                node->unbound = row.unbound;
            }
            TcSideBarNode* added = parent->Append(std::move(node));
            nodes.insert(added->key, added);
        }
        // Years come newest first; OKTMO sections are listed by code.
        if (level == TcNodeLevel::Year || level == TcNodeLevel::OktmoSection) {
            // Sorting the previous level's nodes sorts the children just added to them.
            for (TcSideBarNode* parent : std::as_const(parents))
                parent->SortChildren();
        }
        parents = std::move(nodes);
    }
}

std::unique_ptr<TcSideBarNode> TcSideBarLoader::ReadNode(int level, int key)
{
    auto node = std::make_unique<TcSideBarNode>();
    node->level = level;
    node->key = key;
    node->text = TcTreeReads::Text(level, key);
    if (level == TcNodeLevel::NvSection)
        node->kind = KindOrNone(TcTreeReads::NvKind(key));
    if (level == TcNodeLevel::Site) {
        node->kind = KindOrNone(TcTreeReads::NvKind(TcTreeReads::ParentKey(level, key)));
        // A site made from a fixed site is bound; one added otherwise shows
        // as unbound at once, as a rebuild would show it.
        node->unbound = TcTreeReads::Unbound(key);
    }
    return node;
}
