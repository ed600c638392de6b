#pragma once

#include <QString>

struct sqlite3;

// The SQLite functions that give Jet's built-ins their meaning (jet_round,
// jet_cstr, jet_cdbl, ..., the division operators, the column fix-ups used
// by the type triggers, and like), and the number functions the program adds
// to the dialect (AddNumeric). Registered on every connection.
class JetFunctions
{
public:
    using Numeric = double (*)(double);

    // Registers every function on the connection and keeps it in the list of
    // open connections until Forget.
    static void Register(sqlite3* db);
    static void Forget(sqlite3* db);

    // name(x) in Jet SQL calls the function, on every open connection and on
    // those opened later: a null gives a null, a text is read as CDbl reads
    // it. Adding a name again replaces its function.
    static void AddNumeric(const QString& name, Numeric function);
    // The SQLite name of an added function, empty when none has that name.
    static QString Added(const QString& name);
};
