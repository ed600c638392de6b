#pragma once

// The database version check run at start-up, before any window opens.
class TcUpdater
{
public:
    // True when both databases may be used; false after the user has been
    // told why the program must close.
    static bool Check();
};
