#pragma once

#include <QString>

// The conversion of files made by older builds to the layout stock SQLite
// tools can read and change (see JetDatabase::HasStockLayout). It is keyed by
// the file's own schema, not by "db_version": the layout is the engine's, not
// a version of the data, and the reference database carries no such setting.
// Each file is copied once before it is changed; the copy is never
// overwritten.
class TcUpdateLayout
{
public:
    // Converts the data database (backup "object_layout.bak") and the
    // reference database (backup "objects_layout.bak" beside it) when they
    // need it. A reference database the user cannot write, or cannot copy
    // beside itself (an installed program), is left as it is: the program
    // reads both layouts.
    static void Run();

    static const QString& DataBackupName();
    static const QString& ReferenceBackupName();

private:
    static void ConvertData();
    static void ConvertReference();
};
