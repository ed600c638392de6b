// tundravis-updater: the companion of the program's update. Started by the
// program after it has downloaded a new version into its working folder, it
// waits until the program has closed, puts the new executables in place
// (keeping the previous ones until the new program has started) and starts
// the program again. When that fails, the previous program is put back and
// started, and the reason is written to stderr and to "updater.log" in the
// working folder.
//
// Usage: tundravis-updater --from WORKDIR --to PROGRAMDIR [--pid PID]
#include "base/TcError.h"
#include "base/TcNumericLocale.h"
#include "update/TcProcessWait.h"
#include "update/TcProgramReplace.h"
#include "update/TcUpdateManager.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>

namespace {

constexpr int kCloseTimeoutMs = 60000;

void Report(const QString& workFolder, const QString& text)
{
    QTextStream(stderr) << text << Qt::endl;
    QFile log(QDir(workFolder).filePath(QStringLiteral("updater.log")));
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write((QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + text + QLatin1Char('\n'))
                      .toUtf8());
}

bool StartProgram(const QString& programFolder)
{
    return QProcess::startDetached(QDir(programFolder).filePath(TcUpdateManager::ProgramFileName()), {}, programFolder);
}

int Run(const QString& work, const QString& program, qint64 pid)
{
    if (pid > 0 && !TcProcessWait::WaitForExit(pid, kCloseTimeoutMs)) {
        Report(work, QStringLiteral("Программа не закрылась; обновление не установлено"));
        return 1;
    }
    TcProgramReplace replace(work, program);
    try {
        replace.Replace();
    } catch (const TcError& e) {
        Report(work,
               QStringLiteral("Обновление программы не установлено, восстановлена прежняя версия: ") + e.Message());
        StartProgram(program);
        return 1;
    }
    if (!StartProgram(program)) {
        replace.Restore();
        Report(work, QStringLiteral("Новая версия программы не запускается, восстановлена прежняя версия"));
        StartProgram(program);
        return 1;
    }
    replace.Commit();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Files never follow the user's number format; QLocale still shows it.
    TcNumericLocale::UseCForProcess();
    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("from"), QStringLiteral("The working folder with the new executables."), QStringLiteral("DIR")},
        {QStringLiteral("to"), QStringLiteral("The program's folder."), QStringLiteral("DIR")},
        {QStringLiteral("pid"), QStringLiteral("The program's process to wait for."), QStringLiteral("PID")},
    });
    parser.addHelpOption();
    parser.process(app);
    const QString work = parser.value(QStringLiteral("from"));
    const QString program = parser.value(QStringLiteral("to"));
    if (work.isEmpty() || program.isEmpty()) {
        QTextStream(stderr) << "--from and --to are required" << Qt::endl;
        return 2;
    }
    return Run(work, program, parser.value(QStringLiteral("pid")).toLongLong());
}
