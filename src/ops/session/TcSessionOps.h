#pragma once

#include <QString>

// The program's use of its databases from start to end: where the files are
// looked for, and the shared connections opened for a run and released after
// it, in the folders TcDataLocation applied.
class TcSessionOps
{
public:
    // The data and the reference database's full paths.
    static QString DataPath();
    static QString ReferencePath();
    // The data database's file name, "object.dll".
    static QString DataFileName();

    // Opens the storage for a run.
    static void Open();
    // Releases the storage and both shared connections; the next use reopens.
    static void Close();
};
