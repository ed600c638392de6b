/*
 * Runs TcUpdateManager end to end against a TestHttpServer on 127.0.0.1. The fixture builds an
 * installation and served copies of each component, then publishes an updates.ini whose sections
 * point at password-protected zip archives with their SHA-256 sums. Each test first calls
 * CheckUpdates, which fetches the description and marks the newer components, then Update, which
 * downloads, verifies, unpacks and installs them. The tests then inspect the recorded user
 * messages, the emitted signals, the installed files, the backups and the work folder. Serving an
 * archive republishes the description, so the Hash lines always match the archives being served.
 */
#include "update/TcUpdateManager.h"

#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "support/DataSchemaFixture.h"
#include "support/RecordedMessages.h"
#include "support/TestHttpServer.h"
#include "update/ProxyEnvironment.h"
#include "update/TcUpdateArchive.h"
#include "update/TcUpdatePassword.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QThread>

#include <functional>

namespace {

using Kind = TcUpdateComponent::Kind;

// These user messages are compared verbatim with what RecordedMessages captures, so any change of
// wording in the manager must be copied here.
const QString kNothingNewer = QStringLiteral("Компоненты системы не нуждаются в обновлении");
const QString kUnavailable = QStringLiteral("Сервер обновления недоступен. Проверьте соединение с интернетом");
const QString kDownloadFailed = QStringLiteral(
    "При загрузке обновлений произошла ошибка. Проверьте соединение с интернетом");
const QString kUnpackFailed = QStringLiteral(
    "В процессе применения обновлений произошла ошибка. Проверьте соединение с интернетом");
const QString kUpdated = QStringLiteral("Программа успешно обновлена");
// What the checks of the unpacked files look at: the ELF magic and the PDF
// header.
const QByteArray kNewProgram = QByteArrayLiteral("\x7f"
                                                 "ELF new program");
// The two manuals share the PDF header and differ only after it, so both pass the manager's PDF
// check and a replaced manual can still be told from the old one.
const QByteArray kOldManual = QByteArrayLiteral("%PDF-1.4 old manual");
const QByteArray kNewManual = QByteArrayLiteral("%PDF-1.4 new manual");

// An installation at program 3.9.3, reference database 3.9.3 and manual 1.0,
// and an update server on 127.0.0.1 named by its settings.
class TcUpdateManagerTest : public DataSchemaFixture
{
protected:
    void SetUp() override
    {
        DataSchemaFixture::SetUp();
        CreateReferenceFile();
        // The reference database carries its own version in a one-row [Version] table. It is first
        // written as 3.9.4 so that the served copy can be taken at that version.
        TcDbHelper::SprExec(QStringLiteral("CREATE TABLE [Version] ([Version] TEXT(20))"));
        TcDbHelper::SprExec(QStringLiteral("insert into [Version] ([Version]) values (\"3.9.4\")"));
        // The served reference database is this one at 3.9.4.
        TcDbHelper::Close();
        // The database is closed before the copy so that the file on disk is copied with the 3.9.4
        // row in it.
        ASSERT_TRUE(QFile::copy(Path(QStringLiteral("objects.dll")), Path(QStringLiteral("served-objects.dll"))));
        // Only after the copy is the installed database set back to 3.9.3, so the served copy is
        // one version ahead of the installed one and otherwise identical.
        TcDbHelper::SprExec(QStringLiteral("update [Version] set [Version] = \"3.9.3\""));
        TcDbHelper::Close();
        WriteFile(QStringLiteral("help.pdf"), kOldManual);
        WriteFile(QStringLiteral("served-help.pdf"), kNewManual);
        WriteFile(QStringLiteral("served-tundravis"), kNewProgram);
        TcLocalConfig::SetVal(QStringLiteral("help_version"), QStringLiteral("1.0"));
        // The address ends in "nvos/", and the description is served at /nvos/updates.ini below
        // it. The archive URLs use the bare server base instead, as PublishDescription shows.
        TcLocalConfig::SetVal(QStringLiteral("update_srv_1"), m_server.Base() + QStringLiteral("nvos/"));
        // The companion updater is given this folder as its "--to" argument. It starts out empty
        // so that a later test can check that nothing reaches it.
        m_updater.SetProgramFolder(Path(QStringLiteral("program")));
        ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("program"))));
    }

    void WriteFile(const QString& name, const QByteArray& content) const
    {
        QFile file(Path(name));
        // An ASSERT inside a void helper returns only from the helper, so the calling test carries
        // on after a failed open.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray Content(const QString& path) const
    {
        QFile file(path);
        // A missing or unreadable file reads as an empty array. This lets the marker loop poll
        // with isEmpty, and makes comparisons with real content fail.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Serves an archive of one entry and returns its SHA-256.
    QString ServeArchive(const QString& path, const QString& entry, const QString& source)
    {
        return ServePacked(path, {{entry, Path(source)}});
    }

    // Serves the archive and names its SHA-256 in the description.
    QString ServePacked(const QString& path, const TcUpdateArchive::Entries& entries)
    {
        // ServeFile reads the archive into memory at once, so the temporary zip can be removed
        // straight away and reused by the next call. The hash is kept under the URL path, where
        // HashLine looks it up.
        const QString archive = Path(QStringLiteral("served.zip"));
        TcUpdateArchive::Pack(archive, entries, TcUpdatePassword::Value());
        m_server.ServeFile(path, archive);
        const QString hash = TcUpdateArchive::Sha256(archive);
        QFile::remove(archive);
        m_hashes.insert(path, hash);
        PublishDescription();
        return hash;
    }

    // The extra lines of the Dictionary section come after the served
    // archive's hash, so that a "Hash=" there overrides it.
    void ServeDescription(const QString& executable, const QString& dictionary, const QString& help,
                          const QString& dictionaryExtra = QString())
    {
        // Stores the executable, dictionary and help versions, followed by the extra dictionary
        // lines, in that order. PublishDescription does nothing until this has been called once.
        m_description = {executable, dictionary, help, dictionaryExtra};
        PublishDescription();
    }

    void PublishDescription()
    {
        if (m_description.isEmpty())
            return;
        // %1, %3 and %4 are the three versions, %2 the server base with its trailing slash, %5 the
        // extra dictionary lines, and %6 to %8 the Hash lines. The manager must replace "%sprver%"
        // with the installed dictionary version. Here that is 3.9.003, which gives the
        // /dictionary-3.9.003.zip path under which ServeComponents serves the archive and its hash
        // is looked up.
        const QString text = QStringLiteral("[Executable]\nVersion=%1\nUrl=%2tundravis.zip\n%6\n"
                                            "[Dictionary]\nVersion=%3\nUrl=%2dictionary-%sprver%.zip\n%7\n%5\n"
                                            "[Help]\nVersion=%4\nUrl=%2help.zip\n%8\n")
                                 .arg(m_description[0], m_server.Base(), m_description[1], m_description[2],
                                      m_description[3], HashLine(QStringLiteral("/tundravis.zip")),
                                      HashLine(QStringLiteral("/dictionary-3.9.003.zip")),
                                      HashLine(QStringLiteral("/help.zip")));
        m_server.Serve(QStringLiteral("/nvos/updates.ini"), text.toUtf8());
    }

    QString HashLine(const QString& path) const
    {
        // The line is empty when hashes are switched off or no hash is known for the path. In that
        // case the section simply has no Hash key.
        return m_withHashes && m_hashes.contains(path) ? QStringLiteral("Hash=") + m_hashes.value(path) : QString();
    }

    void ServeComponents()
    {
        // Each component gets a one-entry archive. Every call republishes the description, so
        // after the last call all three Hash lines are present.
        ServeArchive(QStringLiteral("/tundravis.zip"), TcUpdateManager::ProgramFileName(),
                     QStringLiteral("served-tundravis"));
        ServeArchive(QStringLiteral("/dictionary-3.9.003.zip"), QStringLiteral("objects.dll"),
                     QStringLiteral("served-objects.dll"));
        ServeArchive(QStringLiteral("/help.zip"), QStringLiteral("help.pdf"), QStringLiteral("served-help.pdf"));
    }

    const ProxyEnvironment m_environment;
    RecordedMessages m_messages;
    // Declared before m_updater, the server is constructed before the manager and destroyed after
    // it.
    TestHttpServer m_server;
    TcUpdateManager m_updater;
    QStringList m_description;
    // Maps a URL path, such as "/help.zip", to the SHA-256 of the archive served there.
    QHash<QString, QString> m_hashes;
    // When false, PublishDescription leaves out every Hash line, even for archives that were
    // served.
    bool m_withHashes = true;
};

} // namespace

TEST_F(TcUpdateManagerTest, NothingNewer)
{
    // These versions differ from the installed ones only in padding: "3.9.003" equals 3.9.3 once
    // normalised. So nothing counts as newer.
    ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.003"), QStringLiteral("1.0"));
    // Passing true checks silently: a result with nothing newer produces no message. Passing false
    // reports it to the user.
    EXPECT_FALSE(m_updater.CheckUpdates(true));
    EXPECT_TRUE(m_messages->Texts().isEmpty());
    EXPECT_FALSE(m_updater.CheckUpdates(false));
    EXPECT_EQ(m_messages->Texts(), QStringList{kNothingNewer});
    // The components come in the order executable, dictionary, help, with versions stored
    // normalised, so manual "1.0" reads as "1.0.000".
    ASSERT_EQ(m_updater.Components().size(), 3);
    EXPECT_EQ(m_updater.Components()[0].installed, QStringLiteral("3.9.003"));
    EXPECT_EQ(m_updater.Components()[1].installed, QStringLiteral("3.9.003"));
    EXPECT_EQ(m_updater.Components()[2].installed, QStringLiteral("1.0.000"));
    EXPECT_EQ(m_updater.Components()[2].offered, QStringLiteral("1.0.000"));
    // The downloaded description is not left behind in the work folder after the check.
    EXPECT_FALSE(QFile::exists(m_updater.WorkFolder() + QStringLiteral("/updates.ini")));
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral(".updates"))).isDir());
}

TEST_F(TcUpdateManagerTest, EachNewerComponentIsOffered)
{
    struct Case
    {
        const char* executable;
        const char* dictionary;
        const char* help;
        Kind newer;
        const char* subject;
    };
    // Each row raises exactly one component. "3.9.12" and "3.10.0" are newer than 3.9.3 only when
    // parts are compared as numbers: compared as text, "3.9.12" would sort before "3.9.3".
    const Case cases[] = {
        {"3.10.0", "3.9.3", "1.0", Kind::Executable, "Обновление программы Tundravis"},
        {"3.9.3", "3.9.12", "1.0", Kind::Dictionary, "Обновление справочника"},
        {"3.9.3", "3.9.3", "1.1", Kind::Help, "Обновление помощи"},
    };
    // The same manager checks every row, so each CheckUpdates must recompute which components are
    // needed from the new description rather than keep earlier results.
    for (const Case& c : cases) {
        ServeDescription(QString::fromLatin1(c.executable), QString::fromLatin1(c.dictionary),
                         QString::fromLatin1(c.help));
        EXPECT_TRUE(m_updater.CheckUpdates(false)) << c.subject;
        // Finding an update produces no message; the offer is made through the components' need
        // flags instead.
        EXPECT_TRUE(m_messages->Texts().isEmpty());
        int needed = 0;
        for (const TcUpdateComponent& component : m_updater.Components()) {
            if (!component.need)
                continue;
            ++needed;
            EXPECT_EQ(component.kind, c.newer);
            EXPECT_EQ(component.subject, QString::fromUtf8(c.subject));
        }
        EXPECT_EQ(needed, 1) << c.subject;
    }
}

TEST_F(TcUpdateManagerTest, UnreachableServer)
{
    {
        // Once this block ends, the server is destroyed and the address points at a port that
        // nothing in the test listens on.
        TestHttpServer closed;
        TcLocalConfig::SetVal(QStringLiteral("update_srv_1"), closed.Base());
    }
    int hidden = 0;
    // WaitHidden fires once for each of the two CheckUpdates calls, even when they fail. Check()
    // is expected not to emit it, which is why the count below is two rather than three.
    QObject::connect(&m_updater, &TcUpdateManager::WaitHidden, [&hidden] { ++hidden; });
    EXPECT_FALSE(m_updater.CheckUpdates(true));
    EXPECT_TRUE(m_messages->Texts().isEmpty());
    // Check() gives the status and keeps the reason without showing any message.
    EXPECT_EQ(m_updater.Check(), TcUpdateManager::Status::Unavailable);
    EXPECT_FALSE(m_updater.Reason().isEmpty());
    EXPECT_FALSE(m_updater.CheckUpdates(false));
    EXPECT_EQ(m_messages->Texts(), QStringList{kUnavailable});
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(QFile::exists(m_updater.WorkFolder() + QStringLiteral("/updates.ini")));
}

TEST_F(TcUpdateManagerTest, WithoutServerAddressNoCheck)
{
    // With no address, the check stops before any request, which is what the empty request list
    // below confirms.
    TcLocalConfig::SetVal(QStringLiteral("update_srv_1"), QString());
    EXPECT_FALSE(m_updater.CheckUpdates(true));
    EXPECT_TRUE(m_messages->Texts().isEmpty());
    EXPECT_EQ(m_updater.Check(), TcUpdateManager::Status::NoServer);
    EXPECT_FALSE(m_updater.CheckUpdates(false));
    ASSERT_EQ(m_messages->Texts().size(), 1);
    EXPECT_TRUE(m_server.Requests().isEmpty());
}

TEST_F(TcUpdateManagerTest, InstallsReferenceDatabaseAndManualWithBackups)
{
    // Only the dictionary (3.9.4) and the manual (1.1) are newer. The program stays at 3.9.3, so
    // no stage is shown for it.
    ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.4"), QStringLiteral("1.1"));
    ServeComponents();
    const QByteArray oldReference = Content(Path(QStringLiteral("objects.dll")));
    ASSERT_TRUE(m_updater.CheckUpdates(false));
    QStringList stages;
    QList<bool> updating;
    int lastPercent = -1;
    // Connected only after the check, so these record the signals of Update alone.
    QObject::connect(&m_updater, &TcUpdateManager::StageChanged, [&stages](const QString& label) { stages << label; });
    QObject::connect(&m_updater, &TcUpdateManager::UpdatingChanged, [&updating](bool on) { updating << on; });
    QObject::connect(&m_updater, &TcUpdateManager::Progress, [&lastPercent](int percent) { lastPercent = percent; });

    EXPECT_TRUE(m_updater.Update());
    EXPECT_EQ(m_messages->Texts(), QStringList{kUpdated});
    EXPECT_EQ(stages, (QStringList{QStringLiteral("Загрузка обновлений справочника"),
                                   QStringLiteral("Загрузка обновлений помощи")}));
    EXPECT_EQ(updating, (QList<bool>{true, false}));
    EXPECT_EQ(lastPercent, 100);
    EXPECT_EQ(Content(Path(QStringLiteral("objects.dll"))), Content(Path(QStringLiteral("served-objects.dll"))));
    // The replaced database is kept as objects.bak, holding the content it had before the update.
    EXPECT_EQ(Content(Path(QStringLiteral("objects.bak"))), oldReference);
    EXPECT_EQ(TcUpdateManager::InstalledDictionaryVersion(), QStringLiteral("3.9.004"));
    EXPECT_EQ(Content(Path(QStringLiteral("help.pdf"))), kNewManual);
    // The new manual version is stored normalised, as "1.1.000".
    EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("help_version")), QStringLiteral("1.1.000"));
    EXPECT_EQ(QDir(m_updater.WorkFolder()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(m_updater.NeedReboot());
    EXPECT_FALSE(m_updater.Updating());
}

TEST_F(TcUpdateManagerTest, WrongHashRefusesTheComponent)
{
    // Sixty-four zeros cannot be the served archive's sum. The extra line comes after the real
    // Hash line and overrides it.
    ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.4"), QStringLiteral("1.0"),
                     QStringLiteral("Hash=") + QString(64, QLatin1Char('0')));
    ServeComponents();
    const QByteArray oldReference = Content(Path(QStringLiteral("objects.dll")));
    ASSERT_TRUE(m_updater.CheckUpdates(false));
    EXPECT_FALSE(m_updater.Update());
    EXPECT_EQ(m_messages->Texts(), QStringList{kDownloadFailed});
    EXPECT_EQ(Content(Path(QStringLiteral("objects.dll"))), oldReference);
    // No backup exists, so the hash was checked before anything in the installation was touched.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("objects.bak"))));
    EXPECT_EQ(QDir(m_updater.WorkFolder()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(m_updater.Updating());
}

TEST_F(TcUpdateManagerTest, MatchingHashIsAccepted)
{
    ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.4"), QStringLiteral("1.0"));
    ServeComponents();
    // Packing again yields the hash of the archive now served, which is the one that the
    // description must name.
    const QString hash = ServeArchive(QStringLiteral("/dictionary-3.9.003.zip"), QStringLiteral("objects.dll"),
                                      QStringLiteral("served-objects.dll"));
    ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.4"), QStringLiteral("1.0"),
                     QStringLiteral("Hash=") + hash.toUpper());
    ASSERT_TRUE(m_updater.CheckUpdates(false));
    EXPECT_TRUE(m_updater.Update());
    EXPECT_EQ(m_messages->Texts(), QStringList{kUpdated});
}

TEST_F(TcUpdateManagerTest, ArchiveLeavingTheFolderIsRefused)
{
    ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.3"), QStringLiteral("1.1"));
    // The archive entry names a path above the target folder. It must be refused at unpacking,
    // leaving the manual and its stored version unchanged.
    ServeArchive(QStringLiteral("/help.zip"), QStringLiteral("../help.pdf"), QStringLiteral("served-help.pdf"));
    ASSERT_TRUE(m_updater.CheckUpdates(false));
    EXPECT_FALSE(m_updater.Update());
    EXPECT_EQ(m_messages->Texts(), QStringList{kUnpackFailed});
    EXPECT_EQ(Content(Path(QStringLiteral("help.pdf"))), kOldManual);
    EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("help_version")), QStringLiteral("1.0"));
    EXPECT_EQ(QDir(m_updater.WorkFolder()).entryList(QDir::Files), QStringList());
}

TEST_F(TcUpdateManagerTest, MissingArchiveIsADownloadFailure)
{
    // A hash is recorded without any archive being served, so the description names /help.zip and
    // the server answers that request with 404.
    m_hashes.insert(QStringLiteral("/help.zip"), QString(64, QLatin1Char('0')));
    ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.3"), QStringLiteral("1.1"));
    ASSERT_TRUE(m_updater.CheckUpdates(false));
    EXPECT_FALSE(m_updater.Update());
    EXPECT_EQ(m_messages->Texts(), QStringList{kDownloadFailed});
    EXPECT_EQ(Content(Path(QStringLiteral("help.pdf"))), kOldManual);
}

TEST_F(TcUpdateManagerTest, ProgramUpdateIsLeftForTheCompanionUpdater)
{
    ServeDescription(QStringLiteral("3.10.0"), QStringLiteral("3.9.3"), QStringLiteral("1.0"));
    ServeComponents();
    // With the companion updater disabled, the new program is only unpacked into the work folder,
    // and the message tells the user where to find it.
    m_updater.SetStartUpdater(false);
    ASSERT_TRUE(m_updater.CheckUpdates(false));
    EXPECT_TRUE(m_updater.Update());
    ASSERT_EQ(m_messages->Texts().size(), 1);
    // The folder appears in the message with the platform's native separators.
    EXPECT_TRUE(m_messages->Texts()[0].contains(QDir::toNativeSeparators(m_updater.WorkFolder())));
    EXPECT_EQ(Content(m_updater.WorkFolder() + QLatin1Char('/') + TcUpdateManager::ProgramFileName()), kNewProgram);
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("object.bak"))));
    EXPECT_FALSE(m_updater.NeedReboot());
}

TEST_F(TcUpdateManagerTest, ProgramUpdateStartsTheCompanionUpdater)
{
    ServeDescription(QStringLiteral("3.10.0"), QStringLiteral("3.9.3"), QStringLiteral("1.0"));
    // A stand-in updater that leaves its arguments beside itself.
    ServePacked(QStringLiteral("/tundravis.zip"),
                {{TcUpdateManager::ProgramFileName(), Path(QStringLiteral("served-tundravis"))},
                 {TcUpdateManager::UpdaterFileName(), QStringLiteral(TUNDRAVIS_UPDATER_STAND_IN)}});
    ASSERT_TRUE(m_updater.CheckUpdates(false));
    QList<bool> updating;
    QObject::connect(&m_updater, &TcUpdateManager::UpdatingChanged, [&updating](bool on) { updating << on; });

    EXPECT_TRUE(m_updater.Update());
    EXPECT_EQ(
        m_messages->Texts(),
        QStringList{QStringLiteral("Обновления успешно загружены. Для их применения программа будет перезапущена")});
    // NeedReboot is set only when the companion updater has actually been started.
    EXPECT_TRUE(m_updater.NeedReboot());
    EXPECT_EQ(updating, (QList<bool>{true, false}));
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("object.bak"))));
    const QString marker = Path(QStringLiteral("program/updater-args"));
    // The updater runs detached: wait until it has written its arguments.
    for (int i = 0; i < 100 && Content(marker).isEmpty(); ++i)
        QThread::msleep(100);
    const QString arguments = QString::fromUtf8(Content(marker)).trimmed();
    // The updater is told the running process's id, the work folder holding the download, and the
    // program folder to update.
    EXPECT_EQ(arguments, QStringLiteral("--pid %1 --from %2 --to %3")
                             .arg(QString::number(QCoreApplication::applicationPid()), m_updater.WorkFolder(),
                                  Path(QStringLiteral("program"))));
}

// Whatever is wrong with what the server sent, nothing is installed, no
// success is reported and the reason names the cause. The reference
// database and the manual are offered together, so that a fault in either
// shows whether the other was installed before the check.
TEST_F(TcUpdateManagerTest, RefusedUpdateLeavesTheInstallationAsItWas)
{
    WriteFile(QStringLiteral("not-a-database"), "objects.dll but not a database");
    WriteFile(QStringLiteral("not-a-pdf"), "a manual without the PDF header");
    const QString dictionary = QStringLiteral("/dictionary-3.9.003.zip");
    // Each row spoils one thing after a valid setup has been served. The row's cause is a fragment
    // of the Russian reason the manager gives.
    const struct
    {
        const char* name;
        std::function<void()> serve;
        const char* cause;
    } cases[] = {
        {"not a database",
         [&] { ServeArchive(dictionary, QStringLiteral("objects.dll"), QStringLiteral("not-a-database")); },
         "не является справочником программы"},
        {"another version",
         [this] { ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.5"), QStringLiteral("1.1")); },
         "имеет версию «3.9.4»"},
        {"two entries of one name",
         [&] {
             // "./objects.dll" names the same file as "objects.dll", so the archive has two
             // entries for one file.
             ServePacked(dictionary, {{QStringLiteral("objects.dll"), Path(QStringLiteral("served-objects.dll"))},
                                      {QStringLiteral("./objects.dll"), Path(QStringLiteral("not-a-database"))}});
         },
         "встречается в архиве дважды"},
        {"no hash",
         [this] {
             // Without hashes, both offered archives lack a sum, and the reason lists them both:
             // dictionary.zip and help.zip.
             m_withHashes = false;
             PublishDescription();
         },
         "не указал контрольную сумму архива dictionary.zip, help.zip"},
        {"not a manual",
         [this] { ServeArchive(QStringLiteral("/help.zip"), QStringLiteral("help.pdf"), QStringLiteral("not-a-pdf")); },
         "не является документом PDF"},
        {"archive too large",
         [this] {
             // The braces give a size limit in bytes, the stall time and the total time in ms.
             // Archives are limited here to 100 bytes, which every served archive exceeds.
             m_updater.SetLimits(TcDownloadLimits::Description(), {100, TcDownloadLimits::kDefaultStallMs, 60000});
         },
         "больше допустимых 100 байт"},
    };
    const QByteArray reference = Content(Path(QStringLiteral("objects.dll")));
    for (const auto& c : cases) {
        // The hashes and limits are restored on every pass, because the "no hash" and "archive too
        // large" rows change them.
        m_withHashes = true;
        m_updater.SetLimits(TcDownloadLimits::Description(), TcDownloadLimits::Archive());
        ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.4"), QStringLiteral("1.1"));
        ServeComponents();
        // The spoiling step runs after ServeComponents, so it overrides the valid archive or
        // description just served.
        c.serve();
        ASSERT_TRUE(m_updater.CheckUpdates(false)) << c.name;
        // Cleared after the check, so that only the message of Update is counted.
        m_messages->Clear();

        EXPECT_FALSE(m_updater.Update()) << c.name;
        ASSERT_EQ(m_messages->Texts().size(), 1) << c.name;
        EXPECT_NE(m_messages->Texts()[0], kUpdated) << c.name;
        EXPECT_TRUE(m_updater.Reason().contains(QString::fromUtf8(c.cause)))
            << c.name << ": " << m_updater.Reason().toStdString();
        EXPECT_EQ(Content(Path(QStringLiteral("objects.dll"))), reference) << c.name;
        // The database, its backup, the manual and the stored manual version are all unchanged for
        // every row. So no component is installed until all have passed their checks.
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("objects.bak")))) << c.name;
        EXPECT_EQ(Content(Path(QStringLiteral("help.pdf"))), kOldManual) << c.name;
        EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("help_version")), QStringLiteral("1.0")) << c.name;
        EXPECT_EQ(QDir(m_updater.WorkFolder()).entryList(QDir::Files), QStringList()) << c.name;
        EXPECT_EQ(TcUpdateManager::InstalledDictionaryVersion(), QStringLiteral("3.9.003")) << c.name;
    }
}

TEST_F(TcUpdateManagerTest, ProgramThatIsNoExecutableIsRefused)
{
    ServeDescription(QStringLiteral("3.10.0"), QStringLiteral("3.9.3"), QStringLiteral("1.0"));
    ServeComponents();
    // A shell script lacks the ELF magic that the unpacked program is checked for.
    WriteFile(QStringLiteral("served-script"), "#!/bin/sh\necho new program\n");
    ServeArchive(QStringLiteral("/tundravis.zip"), TcUpdateManager::ProgramFileName(), QStringLiteral("served-script"));
    m_updater.SetStartUpdater(false);
    ASSERT_TRUE(m_updater.CheckUpdates(false));
    EXPECT_FALSE(m_updater.Update());
    ASSERT_EQ(m_messages->Texts().size(), 1);
    EXPECT_TRUE(m_messages->Texts()[0].contains(QStringLiteral("не является исполняемым файлом")))
        << m_messages->Texts()[0].toStdString();
    EXPECT_EQ(QDir(m_updater.WorkFolder()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("object.bak"))));
}

// The setting turns the refusal of an archive without a hash into a warning.
TEST_F(TcUpdateManagerTest, MissingHashOnlyWarnsWhenTheSettingsSaySo)
{
    // The setting stored under WithoutHashKey is "1". Both the dictionary and the manual are then
    // missing a hash, but only the dictionary is newer here.
    TcLocalConfig::SetVal(TcUpdateManager::WithoutHashKey(), QStringLiteral("1"));
    m_withHashes = false;
    ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.4"), QStringLiteral("1.0"));
    ServeComponents();
    ASSERT_TRUE(m_updater.CheckUpdates(false));
    EXPECT_TRUE(m_updater.Update());
    // The warning comes first and the success message second. The dictionary is still installed.
    ASSERT_EQ(m_messages->Texts().size(), 2);
    EXPECT_TRUE(m_messages->Texts()[0].contains(QStringLiteral("не указал контрольную сумму архива dictionary.zip")))
        << m_messages->Texts()[0].toStdString();
    EXPECT_EQ(m_messages->Texts()[1], kUpdated);
    EXPECT_EQ(TcUpdateManager::InstalledDictionaryVersion(), QStringLiteral("3.9.004"));
}

// A description without end or without hurry is refused, and quickly: the
// limits of a test are small.
TEST_F(TcUpdateManagerTest, DescriptionBeyondTheLimitsIsRefused)
{
    const struct
    {
        const char* name;
        TestHttpServer::Mode mode;
        TcDownloadLimits limits;
        const char* cause;
    } cases[] = {
        {"too large", TestHttpServer::Mode::Chunked, {100, 5000, 60000}, "больше допустимых 100 байт"},
        {"too slow", TestHttpServer::Mode::Paced, {65536, 5000, 100}, "не завершилась за 0.1 с"},
    };
    for (const auto& c : cases) {
        m_messages->Clear();
        m_server.Serve(QStringLiteral("/nvos/updates.ini"), QByteArray(1000, ';'), c.mode);
        m_updater.SetLimits(c.limits, TcDownloadLimits::Archive());
        // Both cases leave the check refused. The silent call shows nothing, the loud one shows
        // the cause, and the description is not kept.
        EXPECT_EQ(m_updater.Check(), TcUpdateManager::Status::Refused) << c.name;
        EXPECT_FALSE(m_updater.CheckUpdates(true)) << c.name;
        EXPECT_TRUE(m_messages->Texts().isEmpty()) << c.name;
        EXPECT_FALSE(m_updater.CheckUpdates(false)) << c.name;
        ASSERT_EQ(m_messages->Texts().size(), 1) << c.name;
        EXPECT_TRUE(m_messages->Texts()[0].contains(QString::fromUtf8(c.cause)))
            << c.name << ": " << m_messages->Texts()[0].toStdString();
        EXPECT_FALSE(QFile::exists(m_updater.WorkFolder() + QStringLiteral("/updates.ini"))) << c.name;
    }
}

// Left for the companion updater, the program update has not been agreed
// to: nothing of it reaches the program's folder yet.
TEST_F(TcUpdateManagerTest, ProgramUpdateLeftForLaterKeepsTheProgramFolder)
{
    ServeDescription(QStringLiteral("3.10.0"), QStringLiteral("3.9.3"), QStringLiteral("1.0"));
    ServePacked(QStringLiteral("/tundravis.zip"),
                {{TcUpdateManager::ProgramFileName(), Path(QStringLiteral("served-tundravis"))},
                 {TcUpdateManager::UpdaterFileName(), QStringLiteral(TUNDRAVIS_UPDATER_STAND_IN)}});
    m_updater.SetStartUpdater(false);
    ASSERT_TRUE(m_updater.CheckUpdates(false));
    EXPECT_TRUE(m_updater.Update());
    // The program folder gets nothing at all, not even the updater. The updater waits in the work
    // folder, already made executable.
    EXPECT_EQ(QDir(Path(QStringLiteral("program"))).entryList(QDir::Files), QStringList());
    const QString updater = m_updater.WorkFolder() + QLatin1Char('/') + TcUpdateManager::UpdaterFileName();
    EXPECT_TRUE(QFileInfo(updater).isExecutable());
    ASSERT_EQ(m_messages->Texts().size(), 1);
    // The message names the updater's full path, so the user can start it later.
    EXPECT_TRUE(m_messages->Texts()[0].contains(QDir::toNativeSeparators(updater)))
        << m_messages->Texts()[0].toStdString();
}

// A restart that cannot happen is no success.
TEST_F(TcUpdateManagerTest, CompanionUpdaterThatCannotStartFailsTheUpdate)
{
    ServeDescription(QStringLiteral("3.10.0"), QStringLiteral("3.9.3"), QStringLiteral("1.0"));
    // ServeComponents packs only the program into the program archive, with no updater file. With
    // starting enabled, the restart therefore cannot happen.
    ServeComponents();
    ASSERT_TRUE(m_updater.CheckUpdates(false));
    EXPECT_FALSE(m_updater.Update());
    ASSERT_EQ(m_messages->Texts().size(), 1);
    EXPECT_TRUE(m_messages->Texts()[0].startsWith(QStringLiteral("Не удалось запустить программу обновления")))
        << m_messages->Texts()[0].toStdString();
    EXPECT_FALSE(m_updater.NeedReboot());
    EXPECT_FALSE(m_updater.Updating());
}
