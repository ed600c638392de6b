/*
 * Checks that the folder the tundravis-updpack tool writes, served file by file over a local HTTP
 * server, brings an installation up to date, and that the tool refuses to run without components.
 * SetUp makes a packed copy of the reference newer than the installed reference, writes a new
 * manual and program, and points the update_srv_1 setting at the server. Pack runs the tool into
 * the served folder with the server's base as the download URL, and ServeFolder publishes what it
 * wrote. Only after that does TcUpdateManager check and update.
 */
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "support/DataSchemaFixture.h"
#include "support/RecordedMessages.h"
#include "support/TestHttpServer.h"
#include "update/ProxyEnvironment.h"
#include "update/TcUpdateIni.h"
#include "update/TcUpdateManager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// The folder the update package tool writes, served as it is, updates an
// installation.
class UpdatePackToolTest : public DataSchemaFixture
{
protected:
    void SetUp() override
    {
        DataSchemaFixture::SetUp();
        CreateReferenceFile();
        // The copy taken next keeps 3.9.7. The installed reference is then set back to 3.9.3, so
        // the packed dictionary is newer than the installed one.
        TcDbHelper::SprExec(QStringLiteral("CREATE TABLE [Version] ([Version] TEXT(20))"));
        TcDbHelper::SprExec(QStringLiteral("insert into [Version] ([Version]) values (\"3.9.7\")"));
        TcDbHelper::Close();
        ASSERT_TRUE(QFile::copy(Path(QStringLiteral("objects.dll")), Path(QStringLiteral("new-objects.dll"))));
        TcDbHelper::SprExec(QStringLiteral("update [Version] set [Version] = \"3.9.3\""));
        TcDbHelper::Close();
        Write(QStringLiteral("new-help.pdf"), "%PDF-1.4 manual 2.5");
        Write(QStringLiteral("new-program"), "program");
        TcLocalConfig::SetVal(QStringLiteral("update_srv_1"), m_server.Base());
    }

    void Write(const QString& name, const QByteArray& content) const
    {
        QFile file(Path(name));
        // An assertion here ends only this helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    int Pack(const QStringList& args) const
    {
        QProcess tool;
        tool.start(QStringLiteral(TUNDRAVIS_TOOLS_DIR "/tundravis-updpack"),
                   QStringList{QStringLiteral("--out"), Path(QStringLiteral("served")), QStringLiteral("--url"),
                               m_server.Base()}
                       + args);
        // A timeout of 60 seconds or a crash gives -1, which no test expects, so it fails any
        // exit-code check.
        if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit)
            return -1;
        return tool.exitCode();
    }

    void ServeFolder()
    {
        // Only plain files are served, each at the root under its own name, e.g.
        // served/updates.ini at /updates.ini.
        for (const QString& name : QDir(Path(QStringLiteral("served"))).entryList(QDir::Files))
            m_server.ServeFile(QLatin1Char('/') + name, Path(QStringLiteral("served/") + name));
    }

    const ProxyEnvironment m_environment;
    RecordedMessages m_messages;
    TestHttpServer m_server;
};

} // namespace

TEST_F(UpdatePackToolTest, ServedFolderUpdatesTheInstallation)
{
    ASSERT_EQ(Pack({QStringLiteral("--reference"), Path(QStringLiteral("new-objects.dll")), QStringLiteral("--manual"),
                    Path(QStringLiteral("new-help.pdf")), QStringLiteral("--manual-version"), QStringLiteral("2.5"),
                    QStringLiteral("--program"), Path(QStringLiteral("new-program")),
                    QStringLiteral("--program-version"), QStringLiteral("3.9.3")}),
              0);
    const TcUpdateIni ini = TcUpdateIni::Read(Path(QStringLiteral("served/updates.ini")));
    EXPECT_EQ(ini.Section(QStringLiteral("Dictionary")).Version, QStringLiteral("3.9.7"));
    EXPECT_EQ(ini.Section(QStringLiteral("Dictionary")).Url, m_server.Base() + QStringLiteral("dictionary.zip"));
    EXPECT_EQ(ini.Section(QStringLiteral("Help")).Hash.size(), 64);
    ServeFolder();

    TcUpdateManager manager;
    ASSERT_TRUE(manager.CheckUpdates(false));
    // The program is packed at 3.9.3, and the manager reports no new executable to fetch.
    EXPECT_FALSE(manager.NeedExecutable());
    EXPECT_TRUE(manager.Update());
    EXPECT_EQ(m_messages->Texts(), QStringList{QStringLiteral("Программа успешно обновлена")});
    // The packed 3.9.7 is reported with its last part in three digits.
    EXPECT_EQ(TcUpdateManager::InstalledDictionaryVersion(), QStringLiteral("3.9.007"));
    EXPECT_EQ(ReadFile(QStringLiteral("help.pdf")), QStringLiteral("%PDF-1.4 manual 2.5"));
}

TEST_F(UpdatePackToolTest, RefusesWithoutComponents)
{
    // Exit code 1 both with no component at all and with only a manual that has no version.
    EXPECT_EQ(Pack({}), 1);
    EXPECT_EQ(Pack({QStringLiteral("--manual"), Path(QStringLiteral("new-help.pdf"))}), 1);
}
