/*
 * Maps a hierarchy level number to its table and key column names through a fixed array indexed by
 * level. Each accessor checks the level first, so a number outside 0..5 never reaches the array
 * and raises TcError instead.
 */
#include "calc/hierarchy/TcNodeLevel.h"

#include "base/TcError.h"

#include <array>

namespace {
// Column names for one level in each kind of table.
struct LevelColumns
{
    const char* table;
    const char* hierarchyKey;
    const char* promKey;
    const char* substanceKey;
};

// One row per level in level order, so kLevels[level] is that level's row; the site row has an
// empty hierarchy key.
constexpr std::array<LevelColumns, 6> kLevels = {{
    {"org", "id_org", "id_org", "id_org"},
    {"year", "id_year", "id_year", "id_year"},
    {"quarter", "id_quarter", "id_quarter", "id_quarter"},
    {"object", "id_object", "id_object", "id_obj"},
    {"type_nv", "id_type", "id_type", "id_type"},
    {"prom", "", "id", "id_prom"},
}};
}

// Every accessor passes its level through here before indexing kLevels.
int TcNodeLevel::Checked(int level)
{
    if (!IsValid(level))
        throw TcError(QStringLiteral("Undefined node, cannot load factor coefficients."));
    return level;
}

QString TcNodeLevel::Table(int level)
{
    return QString::fromLatin1(kLevels[Checked(level)].table);
}

QString TcNodeLevel::HierarchyKey(int level)
{
    return QString::fromLatin1(kLevels[Checked(level)].hierarchyKey);
}

QString TcNodeLevel::PromKey(int level)
{
    return QString::fromLatin1(kLevels[Checked(level)].promKey);
}

QString TcNodeLevel::SubstanceKey(int level)
{
    return QString::fromLatin1(kLevels[Checked(level)].substanceKey);
}
