#include "shell/TApplicationController.h"

#include "base/log/TErLogger.h"
#include "base/log/TErMessage.h"
#include "shell/TFrmMain.h"
#include "shell/TFrmSkinManager.h"
#include "shell/TMainFormController.h"
#include "shell/TSplashController.h"
#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"
#include "upgrade/TcUpdater.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

int TApplicationController::Run()
{
    // The databases are looked for and opened in one place: the current
    // directory the program is started from.
    TcDbHelper::SetDatabaseFolder(QDir::currentPath());
    if (!DatabaseFilesPresent()) {
        TErMessage::Error(
            QStringLiteral("Необходимые файлы не найдены. Возможно, программа была установлена некорректно."));
        return kMissingFiles;
    }
    QCoreApplication::setApplicationName(QStringLiteral("Tundravis"));

    auto splash = std::make_unique<TSplashController>();
    splash->Show();
    TErLogger::Initialize(false);
    TcStorage::Init();
    if (TcUpdater::Check())
        RunMainWindow(std::move(splash));

    TErLogger::Finalize();
    TcStorage::Free();
    TcDbHelper::Free();
    return 0;
}

bool TApplicationController::DatabaseFilesPresent()
{
    const QDir folder(TcDbHelper::DatabaseFolder());
    return QFileInfo::exists(folder.filePath(TcDbHelper::DataFileName()))
           && QFileInfo::exists(folder.filePath(TcDbHelper::ReferenceFileName()));
}

void TApplicationController::RunMainWindow(std::unique_ptr<TSplashController> splash)
{
    auto skins = std::make_unique<TFrmSkinManager>();
    auto mainForm = std::make_unique<TMainFormController>();
    splash->Hide();
    splash.reset();
    TErLogger::GetLogger()->Event(QStringLiteral("=== RUN ==="));
    RunMessageLoop(*mainForm->MainForm());
    mainForm.reset();
    skins.reset();
}

// A main window that start-up has already closed (silently) gets no loop.
void TApplicationController::RunMessageLoop(TFrmMain& mainForm)
{
    if (mainForm.WasClosed())
        return;
    QObject::connect(&mainForm, &TFrmMain::Closed, qApp, &QCoreApplication::quit);
    mainForm.show();
    QApplication::exec();
}
