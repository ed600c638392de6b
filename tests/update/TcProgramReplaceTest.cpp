#include "update/TcProgramReplace.h"

#include "base/TcError.h"
#include "update/TcUpdateManager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

// A program folder with a stand-in program that leaves "started" with its
// version when it runs, and a working folder with the new one.
class TcProgramReplaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("program")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("work")));
        WriteProgram(Program(TcUpdateManager::ProgramFileName()), StandIn("old"));
    }

    QString Program(const QString& name) const { return m_dir.filePath(QStringLiteral("program/") + name); }
    QString Work(const QString& name) const { return m_dir.filePath(QStringLiteral("work/") + name); }

    static QByteArray StandIn(const char* version) { return QByteArray("#!/bin/sh\necho ") + version + " > started\n"; }

    static void WriteProgram(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }

    static QByteArray Content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }

    // Runs the companion updater after a stand-in of the running program,
    // which it waits for, has ended; returns its exit code.
    int RunUpdater()
    {
        QProcess running;
        running.start(QStringLiteral("cat"), QStringList());
        EXPECT_TRUE(running.waitForStarted());
        QProcess updater;
        QEventLoop loop;
        QObject::connect(&updater, &QProcess::finished, &loop, &QEventLoop::quit);
        updater.start(QStringLiteral(TUNDRAVIS_BIN_DIR "/tundravis-updater"),
                      {QStringLiteral("--from"), m_dir.filePath(QStringLiteral("work")), QStringLiteral("--to"),
                       m_dir.filePath(QStringLiteral("program")), QStringLiteral("--pid"),
                       QString::number(running.processId())});
        EXPECT_TRUE(updater.waitForStarted());
        running.closeWriteChannel();
        loop.exec();
        m_updaterErrors = QString::fromUtf8(updater.readAllStandardError());
        return updater.exitStatus() == QProcess::NormalExit ? updater.exitCode() : -1;
    }

    // The version the started program wrote; the program runs detached.
    QByteArray Started() const
    {
        const QString marker = Program(QStringLiteral("started"));
        for (int i = 0; i < 100 && Content(marker).isEmpty(); ++i)
            QThread::msleep(100);
        return Content(marker);
    }

    QTemporaryDir m_dir;
    QString m_updaterErrors;
};

} // namespace

TEST_F(TcProgramReplaceTest, ReplaceKeepsThePreviousUntilCommitted)
{
    WriteProgram(Work(TcUpdateManager::ProgramFileName()), StandIn("new"));
    TcProgramReplace replace(m_dir.filePath(QStringLiteral("work")), m_dir.filePath(QStringLiteral("program")));
    EXPECT_EQ(replace.Files(), QStringList{TcUpdateManager::ProgramFileName()});
    replace.Replace();
    const QString program = Program(TcUpdateManager::ProgramFileName());
    EXPECT_EQ(Content(program), StandIn("new").trimmed());
    EXPECT_EQ(Content(Program(TcProgramReplace::OldName(TcUpdateManager::ProgramFileName()))),
              StandIn("old").trimmed());
    EXPECT_TRUE(QFileInfo(program).isExecutable());
    replace.Restore();
    EXPECT_EQ(Content(program), StandIn("old").trimmed());
    EXPECT_FALSE(QFile::exists(Program(TcProgramReplace::OldName(TcUpdateManager::ProgramFileName()))));
}

TEST_F(TcProgramReplaceTest, WithoutNewProgramNothingIsReplaced)
{
    TcProgramReplace replace(m_dir.filePath(QStringLiteral("work")), m_dir.filePath(QStringLiteral("program")));
    EXPECT_THROW(replace.Replace(), TcError);
    EXPECT_EQ(Content(Program(TcUpdateManager::ProgramFileName())), StandIn("old").trimmed());
}

TEST_F(TcProgramReplaceTest, UpdaterInstallsAndStartsTheNewProgram)
{
    WriteProgram(Work(TcUpdateManager::ProgramFileName()), StandIn("new"));
    EXPECT_EQ(RunUpdater(), 0) << m_updaterErrors.toStdString();
    EXPECT_EQ(Started(), QByteArray("new"));
    EXPECT_EQ(Content(Program(TcUpdateManager::ProgramFileName())), StandIn("new").trimmed());
    EXPECT_FALSE(QFile::exists(Program(TcProgramReplace::OldName(TcUpdateManager::ProgramFileName()))));
    EXPECT_FALSE(QFile::exists(Work(TcUpdateManager::ProgramFileName())));
}

TEST_F(TcProgramReplaceTest, UpdaterRestoresTheProgramWhenTheNewOneDoesNotStart)
{
    WriteProgram(Work(TcUpdateManager::ProgramFileName()), QByteArray("\x7f"
                                                                      "ELF not really a program"));
    EXPECT_EQ(RunUpdater(), 1);
    EXPECT_FALSE(m_updaterErrors.isEmpty());
    EXPECT_EQ(Started(), QByteArray("old"));
    EXPECT_EQ(Content(Program(TcUpdateManager::ProgramFileName())), StandIn("old").trimmed());
    EXPECT_TRUE(QFile::exists(Work(QStringLiteral("updater.log"))));
}
