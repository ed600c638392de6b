#pragma once

#include <QString>

// What a data file is, read from its first bytes: an SQLite database (an
// empty file counts as one, as SQLite opens it as a new database), an Access
// database of the Jet 3 or Jet 4 engine, or anything else (a later Access
// format included).
class TcDataFileKind
{
public:
    enum Kind { Missing, SQLite, Jet3, Jet4, Other };

    static Kind Detect(const QString& path);
    static bool IsJet(Kind kind) { return kind == Jet3 || kind == Jet4; }
};
