#include "shell/TApplicationController.h"

#include "base/TcError.h"
#include "base/log/TErLogger.h"
#include "base/log/TErMessage.h"
#include "model/schema/TcDataSchema.h"
#include "ops/session/TcSessionOps.h"
#include "platform/widgets/TFrmWait.h"
#include "shell/TFrmMain.h"
#include "shell/TFrmSkinManager.h"
#include "shell/TMainFormController.h"
#include "shell/TSplashController.h"
#include "storage/TcDataLocation.h"
#include "upgrade/TcUpdater.h"
#include "upgrade/mdb/TcMdbImport.h"
#include "upgrade/mdb/TcMdbWorker.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

int TApplicationController::Run()
{
    // A portable copy looks for its databases in the current directory it is
    // started from; an installed program in the user's data folder, where its
    // first start creates the data database.
    const TcDataLocation::Folders folders = TcDataLocation::ForProgram();
    TcDataLocation::Apply(folders);
    if (!ReferencePresent()) {
        ShowMissingFiles();
        return kMissingFiles;
    }
    if (!EnsureDataFile(folders))
        return kMissingFiles;
    QCoreApplication::setApplicationName(QStringLiteral("Tundravis"));

    auto splash = std::make_unique<TSplashController>();
    splash->Show();
    TErLogger::Initialize(false);
    TcSessionOps::Open();
    UseConversionWorker();
    // The step from the oldest layout takes long enough to need the wait window.
    std::unique_ptr<TFrmWait> wait;
    TcUpdater::SetWaitWindow([&wait](bool shown) {
        if (shown)
            wait = TFrmWait::Show();
        else
            wait.reset();
    });
    const bool upgraded = TcUpdater::Check();
    TcUpdater::SetWaitWindow({});
    wait.reset();
    if (upgraded)
        RunMainWindow(std::move(splash));

    TErLogger::Finalize();
    TcSessionOps::Close();
    return 0;
}

// An Access data file is converted by the command line beside the program,
// under limits, so that a damaged file cannot hang or exhaust the start.
void TApplicationController::UseConversionWorker()
{
#ifdef Q_OS_WIN
    const QString cli = QStringLiteral("tundravis-cli.exe");
#else
    const QString cli = QStringLiteral("tundravis-cli");
#endif
    const TcMdbWorker worker = TcMdbWorker::CommandLine(QDir(QCoreApplication::applicationDirPath()).filePath(cli));
    TcMdbImport::SetConverter(
        [worker](const QString& access, const QString& target) { return worker.Convert(access, target); });
}

QString TApplicationController::DataPath()
{
    return TcSessionOps::DataPath();
}

QString TApplicationController::ReferencePath()
{
    return TcSessionOps::ReferencePath();
}

bool TApplicationController::DataPresent()
{
    return QFileInfo::exists(DataPath());
}

bool TApplicationController::ReferencePresent()
{
    return QFileInfo::exists(ReferencePath());
}

// Names every missing file with the folder it was looked for in, so that the
// user knows what to copy where.
void TApplicationController::ShowMissingFiles()
{
    QStringList lines;
    for (const QString& path : {DataPath(), ReferencePath()}) {
        const QFileInfo file(path);
        if (!file.exists())
            lines << QStringLiteral("«%1» в папке %2")
                         .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
    }
    TErMessage::Error(QStringLiteral("Необходимые файлы не найдены:\n%1\nВозможно, программа была установлена "
                                     "некорректно.")
                          .arg(lines.join(QLatin1Char('\n'))));
}

// An installed program creates its user's data database at the first start;
// a portable copy asks first.
bool TApplicationController::EnsureDataFile(const TcDataLocation::Folders& folders)
{
    if (DataPresent())
        return true;
    if (!folders.installed && !OfferDataFile(folders.data))
        return false;
    return CreateDataFile(folders.data);
}

// A portable copy without its data database (a first start, or the file
// moved away) may start with an empty one, as an installed program does.
bool TApplicationController::OfferDataFile(const QString& folder)
{
    return TErMessage::YesNo(
               QStringLiteral("В папке %1 нет базы данных «%2».\nСоздать новую пустую базу данных?")
                   .arg(QDir::toNativeSeparators(QDir(folder).absolutePath()), TcSessionOps::DataFileName()))
           == TErMessage::mrYes;
}

bool TApplicationController::CreateDataFile(const QString& folder)
{
    const QString data = QDir(folder).filePath(TcSessionOps::DataFileName());
    try {
        if (!QDir().mkpath(folder))
            throw TcError(QStringLiteral("не удалось создать папку %1").arg(QDir::toNativeSeparators(folder)));
        TcDataSchema::CreateFile(data, false);
        return true;
    } catch (const TcError& e) {
        TErMessage::Error(
            QStringLiteral("Не удалось создать базу данных %1: %2").arg(QDir::toNativeSeparators(data), e.Message()));
        return false;
    }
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
