#pragma once

#include <QString>

// Where the program keeps its files. A portable copy (the build folder, an
// unpacked folder) keeps everything together as it always did; an installed
// program (its executable in <prefix>/bin with the reference database in
// <prefix>/share/tundravis) cannot write beside itself, so the user's data,
// logs, reports and update work go to the user's data folder while the
// reference database and the templates are read from the installation, unless
// an update has put newer ones into the user's folder. An explicit folder
// (the command line's --dir) always wins for the databases.
class TcDataLocation
{
public:
    struct Folders
    {
        QString data;      // object.dll, the logs, the update working folder
        QString reference; // objects.dll
        QString shared;    // templates, the manual
        QString reports;   // the base of "Отчеты"
        bool installed = false;
    };

    struct Inputs
    {
        QString executableDir;
        QString explicitDir;  // --dir; empty when not given
        QString portableData; // where a portable copy keeps its databases
        QString userData;     // the user's data folder
    };

    static Folders Decide(const Inputs& inputs);

    // The installation's folder of read-only files beside an executable in
    // <prefix>/bin, empty when the executable is not installed that way.
    static QString InstalledShare(const QString& executableDir);

    // The program looks for a portable copy's databases in the current
    // directory, the command line beside its executable.
    static Folders ForProgram();
    static Folders ForCommandLine(const QString& explicitDir);

    // Points the shared connections and the log at the folders and keeps
    // them for Current().
    static void Apply(const Folders& folders);
    // The folders applied last; a portable copy in the executable's folder
    // before any was applied.
    static const Folders& Current();

private:
    static Folders& Applied();
    static QString UserDataFolder();
};
