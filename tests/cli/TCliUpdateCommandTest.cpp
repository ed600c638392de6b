/*
 * Runs the "update" command as a child process against a TestHttpServer that lives in the test's
 * thread. SetUp stores the server's base address in local_config under update_srv_1. ServeArchive
 * packs one file, serves it and records its SHA-256 by path, and ServeDescription then serves
 * updates.ini with versions, URLs and those hashes. Archives therefore have to be served before
 * the description that names them. The tests cover --check, installing the reference database and
 * the manual, a server that cannot be reached, and a reference archive that is refused.
 */
#include "cli/CliDatabaseTest.h"
#include "storage/TcDatabase.h"
#include "support/TestHttpServer.h"
#include "update/TcUpdateArchive.h"
#include "update/TcUpdatePassword.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QProcess>

namespace {

// The server lives in the test's thread, so the program is awaited in an
// event loop that lets the server answer.
class UpdateCommandTest : public CliDatabaseTest
{
protected:
    void SetUp() override
    {
        CliDatabaseTest::SetUp();
        // Points the program at the test server; the value is the server's base address.
        ASSERT_EQ(Sql({QStringLiteral("update [local_config] set [value] = \"%1\" where [key] = \"update_srv_1\"")
                           .arg(m_server.Base())})
                      .exitCode,
                  0);
    }

    CliRun Update(const QStringList& options)
    {
        // RunCli is not used because blocking this thread would stop the server from answering;
        // the event loop keeps serving until the process finishes.
        QProcess process;
        process.setWorkingDirectory(Dir());
        process.setProcessEnvironment(WithoutProxy());
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        process.start(QStringLiteral(TUNDRAVIS_BIN_DIR "/tundravis-cli"),
                      QStringList{QStringLiteral("update"), QStringLiteral("--dir"), Dir()} + options);
        // The loop is entered only if the process started, because a process that never starts
        // does not emit finished and the loop would never quit.
        if (process.waitForStarted())
            loop.exec();
        CliRun run;
        // A crash yields -1, which no normal exit code checked here uses.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // Proxy variables are removed so requests go straight to the local server and are not sent
    // through a proxy.
    static QProcessEnvironment WithoutProxy()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            environment.remove(QString::fromLatin1(name));
        return environment;
    }

    QString File(const QString& name) const { return QDir(Dir()).filePath(name); }

    QByteArray Content(const QString& name) const
    {
        QFile file(File(name));
        // A missing file reads as an empty array, so a comparison fails cleanly instead of
        // aborting.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Serves an archive of one entry; the description served afterwards
    // names its hash.
    void ServeArchive(const QString& path, const QString& entry, const QByteArray& content)
    {
        const QString source = File(QStringLiteral("served.bin"));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const QString archive = File(QStringLiteral("served.zip"));
        // The archive is packed with the password from TcUpdatePassword, and its hash is taken
        // from the packed file before the temporary files are deleted.
        TcUpdateArchive::Pack(archive, {{entry, source}}, TcUpdatePassword::Value());
        m_server.ServeFile(path, archive);
        m_hashes.insert(path, TcUpdateArchive::Sha256(archive));
        QFile::remove(archive);
        QFile::remove(source);
    }

    void ServeDescription(const QString& executable, const QString& dictionary, const QString& help)
    {
        // A component whose archive was never served has no entry in m_hashes, so QHash::value
        // gives an empty Hash line, as in the --check test, which serves no archive.
        const QString text = QStringLiteral("[Executable]\nVersion=%1\nUrl=%4tundravis.zip\nHash=%5\n"
                                            "[Dictionary]\nVersion=%2\nUrl=%4dictionary.zip\nHash=%6\n"
                                            "[Help]\nVersion=%3\nUrl=%4help.zip\nHash=%7\n")
                                 .arg(executable, dictionary, help, m_server.Base(),
                                      m_hashes.value(QStringLiteral("/tundravis.zip")),
                                      m_hashes.value(QStringLiteral("/dictionary.zip")),
                                      m_hashes.value(QStringLiteral("/help.zip")));
        m_server.Serve(QStringLiteral("/updates.ini"), text.toUtf8());
    }

    // The installed reference database with another version.
    QByteArray ReferenceAt(const QString& version) const
    {
        // Copies the installed objects.dll, sets the version inside the copy and returns the
        // copy's bytes, so the served file is a valid reference database of that version.
        const QString copy = File(QStringLiteral("served-objects.dll"));
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(File(QStringLiteral("objects.dll")), copy));
        TcDatabase(copy).Exec(QStringLiteral("update [Version] set [Version] = \"%1\"").arg(version));
        QFile file(copy);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TestHttpServer m_server;
    QHash<QString, QString> m_hashes;
};

} // namespace

// Each line is the component, the installed version and the offered one, with the parts padded to
// three digits, e.g. 3.10.0 becomes 3.10.000; the installed reference version is not fixed here,
// so only the start and end of that line are checked.
TEST_F(UpdateCommandTest, CheckPrintsOneLinePerComponent)
{
    ServeDescription(QStringLiteral("3.10.0"), QStringLiteral("1.0"), QStringLiteral("2.1"));
    const CliRun run = Update({QStringLiteral("--check")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("program\t3.9.003\t3.10.000"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("reference\t"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\t1.0.000"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("manual\t2.0.000\t2.1.000"));
    // Nothing but the description was fetched.
    EXPECT_EQ(m_server.Requests().size(), 1);
}

// Newer versions of all three components are offered: the reference database is replaced and the
// old one kept in objects.bak, the manual is written as help.pdf, and the program is only staged
// in .updates with a note naming tundravis-updater.
TEST_F(UpdateCommandTest, InstallsTheReferenceDatabaseAndTheManual)
{
    const QByteArray reference = Content(QStringLiteral("objects.dll"));
    const QByteArray served = ReferenceAt(QStringLiteral("99.0"));
    ServeArchive(QStringLiteral("/dictionary.zip"), QStringLiteral("objects.dll"), served);
    ServeArchive(QStringLiteral("/help.zip"), QStringLiteral("help.pdf"), "%PDF-1.4 manual 2.1");
    ServeArchive(QStringLiteral("/tundravis.zip"), QStringLiteral("tundravis"),
                 "\x7f"
                 "ELF program 3.10");
    ServeDescription(QStringLiteral("3.10.0"), QStringLiteral("99.0"), QStringLiteral("2.1"));
    const CliRun run = Update({});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Content(QStringLiteral("objects.dll")), served);
    EXPECT_EQ(Content(QStringLiteral("objects.bak")), reference);
    EXPECT_EQ(Content(QStringLiteral("help.pdf")), QByteArray("%PDF-1.4 manual 2.1"));
    EXPECT_EQ(Content(QStringLiteral(".updates/tundravis")), QByteArray("\x7f"
                                                                        "ELF program 3.10"));
    EXPECT_TRUE(run.err.contains(QStringLiteral("tundravis-updater"))) << run.err.toStdString();
}

TEST_F(UpdateCommandTest, UnreachableServerFails)
{
    {
        // The temporary server is destroyed at the end of this block, so the stored address points
        // at a server that is no longer running.
        TestHttpServer closed;
        ASSERT_EQ(Sql({QStringLiteral("update [local_config] set [value] = \"%1\" where [key] = \"update_srv_1\"")
                           .arg(closed.Base())})
                      .exitCode,
                  0);
    }
    const CliRun run = Update({QStringLiteral("--check")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("Сервер обновления недоступен"))) << run.err.toStdString();
    // An unreachable server prints nothing on standard output.
    EXPECT_TRUE(run.out.isEmpty());
}

// An archive whose reference database is none: the command fails, names the
// cause, and the installed one stays byte for byte.
TEST_F(UpdateCommandTest, RefusedUpdateFailsAndKeepsTheReference)
{
    const QByteArray reference = Content(QStringLiteral("objects.dll"));
    // The program and manual versions equal those installed (3.9.003 and 2.0.000), so only the
    // reference database, at 99.0, is newer and is attempted.
    ServeArchive(QStringLiteral("/dictionary.zip"), QStringLiteral("objects.dll"), "not a database");
    ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("99.0"), QStringLiteral("2.0"));
    const CliRun run = Update({});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("не является справочником программы"))) << run.err.toStdString();
    EXPECT_FALSE((run.out + run.err).contains(QStringLiteral("успешно"))) << run.out.toStdString();
    EXPECT_EQ(Content(QStringLiteral("objects.dll")), reference);
    // No backup is left behind when the new reference database is rejected.
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("objects.bak"))));
}
