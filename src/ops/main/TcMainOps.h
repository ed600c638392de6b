#pragma once

// The main window's own changes of the data database. Each call is one
// transaction; the storage layer's errors pass unchanged.
class TcMainOps
{
public:
    // Recomputes every substance row of the site, as the permit manager may
    // have changed the permits its rows are paid within.
    static void RecountSite(int promId);
};
