#pragma once

#include <QString>

// Removes a node of the hierarchy (0 organisation .. 5 site) with everything
// below it: the air, water and waste rows, the sites, the transport rows and
// the hierarchy rows from the node's own table down to the NV sections. One
// transaction: a failing statement rolls every removal of the call back and
// its error reaches the caller. Permits, bindings, fixed sites and settings
// belong to the organisation across periods and stay in place.
class TcRemove
{
public:
    // Raises TcError for a level outside 0..5.
    static void Remove(int id, int level);

private:
    static void Delete(const QString& table, const QString& key, int id);
};
