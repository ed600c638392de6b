#pragma once

#include <QString>

#include <functional>

// The database version check run at start-up, before any window opens: the
// reference database must belong to this release, and the data database is
// brought step by step from whatever layout it has to the current one.
class TcUpdater
{
public:
    // True when both databases may be used (the data database is at the
    // current layout, or at a version the chain does not know and left as it
    // was); false after the user has been told that the reference database
    // is of another version. A data file kept by the Access engine of old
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

private:
    static bool ReferenceMatches();
    static void ConvertAccessFile();
    static void RunChain();
    static WaitWindow& Wait();
};
