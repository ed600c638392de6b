#pragma once

#include "shell/TTundravisController.h"
#include "storage/TcDataLocation.h"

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

    // 100 when the reference database is missing, or the data database is
    // and the user declines an empty one (or it cannot be created), else 0;
    // the storage opens the databases of the folders TcDataLocation decides.
    int Run();

protected:
    // Shows the main window and runs the message loop until it closes. Tests
    // override it to inspect the running program without a loop.
    virtual void RunMessageLoop(TFrmMain& mainForm);

private:
    static void UseConversionWorker();
    static QString DataPath();
    static QString ReferencePath();
    static bool DataPresent();
    static bool ReferencePresent();
    static void ShowMissingFiles();
    static bool EnsureDataFile(const TcDataLocation::Folders& folders);
    // Asks whether to create an empty data database in the folder.
    static bool OfferDataFile(const QString& folder);
    // Creates the data database in the folder; false after telling the user
    // why it could not.
    static bool CreateDataFile(const QString& folder);
    void RunMainWindow(std::unique_ptr<TSplashController> splash);
};
