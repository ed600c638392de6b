#pragma once

struct sqlite3;

// The SQLite functions that give Jet's built-ins their meaning (jet_round,
// jet_cstr, jet_cdbl, ..., the division operators, the column fix-ups used
// by the type triggers, and like). Registered on every connection.
class JetFunctions
{
public:
    static void Register(sqlite3* db);
};
