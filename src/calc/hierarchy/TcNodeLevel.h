#pragma once

#include <QString>

// The levels of the hierarchy, numbered as the navigation tree numbers its
// nodes: 0 organisation, 1 year, 2 quarter, 3 OKTMO section, 4 NV section,
// 5 site. Each level names its table and the column that holds its key in
// the hierarchy tables, in [prom] and in the substance tables (where the
// OKTMO section's key is [id_obj]). A site has no key column in the tables
// above it, so HierarchyKey is empty for level 5.
class TcNodeLevel
{
public:
    static constexpr int Organisation = 0;
    static constexpr int Year = 1;
    static constexpr int Quarter = 2;
    static constexpr int OktmoSection = 3;
    static constexpr int NvSection = 4;
    static constexpr int Site = 5;

    static bool IsValid(int level) { return level >= Organisation && level <= Site; }

    // All four raise TcError "Undefined node, cannot load factor
    // coefficients." for a level outside 0..5.
    static QString Table(int level);
    static QString HierarchyKey(int level);
    static QString PromKey(int level);
    // The key column of the level's own table ([id] for a site).
    static QString OwnKey(int level) { return PromKey(level); }
    static QString SubstanceKey(int level);

private:
    static int Checked(int level);
};
