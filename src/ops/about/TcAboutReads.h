#pragma once

#include <QString>

// What the about window shows of the databases.
class TcAboutReads
{
public:
    // The reference database's version, trimmed; "1.0" when it has no table
    // [Version] (databases older than the table).
    static QString ReferenceVersion();
};
