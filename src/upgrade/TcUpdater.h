#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The database version check run at start-up, before any window opens: the
// reference database must belong to this release, and the data database is
// brought step by step from whatever layout it has to the current one.
class TcUpdater
{
public:
    // True when both databases may be used (the data database is at the
    // current layout); false after the user has been told that the reference
    // database is of another version, or that the data database's version is
    // newer than this program's, not one the chain knows, or unreadable (the
    // file is then left as it was). A data file kept by the Access engine of old
    // installations is converted first (TcMdbImport). Errors of a step are
    // not caught.
    static bool Check();

    // Shows (true) and hides (false) the wait window around the long step
    // from the oldest layout; the window layer installs it, none by default.
    using WaitWindow = std::function<void(bool shown)>;
    static void SetWaitWindow(WaitWindow wait);

    // The version the reference database must have and the data database
    // ends at.
    static QString RequiredVersion();

    // The user's text when the data database may not be opened by this
    // program for its version (see TcDataVersion), else empty. A file without
    // settings (a layout older than 3.0) passes.
    static QString DataVersionProblem();
    // Raises TcError with that text.
    static void RequireDataVersion();

private:
    static bool ReferenceMatches();
    static QStringList KnownVersions();
    static void ConvertAccessFile();
    static void RunChain();
    static WaitWindow& Wait();
};
