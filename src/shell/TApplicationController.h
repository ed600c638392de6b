#pragma once

#include "shell/TTundravisController.h"

#include <QString>

#include <memory>

class TFrmMain;
class TSplashController;

// The whole life of the program: presence check of the databases in the
// current directory, splash, logger, storage, version check, skin holder,
// main window, message loop, then release in reverse order. Errors raised by
// storage or the version check are not caught here.
class TApplicationController : public TTundravisController
{
public:
    static constexpr int kMissingFiles = 100;

    // 100 when a database file is missing from the current directory, else 0;
    // the storage opens the databases found there.
    int Run();

protected:
    // Shows the main window and runs the message loop until it closes. Tests
    // override it to inspect the running program without a loop.
    virtual void RunMessageLoop(TFrmMain& mainForm);

private:
    static bool DatabaseFilesPresent();
    static void UseConversionWorker();
    // Creates the data database of an installed program's user; false after
    // telling the user why it could not.
    static bool CreateUserData(const QString& folder);
    void RunMainWindow(std::unique_ptr<TSplashController> splash);
};
