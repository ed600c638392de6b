/*
 * Tests the update dialog and the main window's update checks against a local test HTTP server
 * that serves a description file and password-packed archives. SetUp prepares installed and served
 * copies of the reference database, the manual and the program, then points update_srv_1 at the
 * server. The description gives each archive's SHA-256 hash, and PublishDescription serves it
 * again after every archive is served, so archives and the description may be set up in either
 * order. Modal windows are handled by a polling timer armed before the command that opens them,
 * since that command only returns once the modal has ended.
 */
#include "shell/TFrmUpdater.h"

#include "platform/grid/DataGrid.h"
#include "shell/TFrmMain.h"
#include "shell/TcMainRibbon.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "support/TestHttpServer.h"
#include "update/ProxyEnvironment.h"
#include "update/TcUpdateArchive.h"
#include "update/TcUpdatePassword.h"
#include "views/ViewFixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The exact message texts the dialog and the main window are expected to show.
const QString kUpdated = QStringLiteral("Программа успешно обновлена");
const QString kUnavailable = QStringLiteral("Сервер обновления недоступен. Проверьте соединение с интернетом");
const QString kNothingNewer = QStringLiteral("Компоненты системы не нуждаются в обновлении");
const QString kDownloadFailed = QStringLiteral(
    "При загрузке обновлений произошла ошибка. Проверьте соединение с интернетом");
const QString kRestart = QStringLiteral("Обновления успешно загружены. Для их применения программа будет перезапущена");
// What the checks of the unpacked files look at: the ELF magic and the PDF
// header.
const QByteArray kOldManual = QByteArrayLiteral("%PDF-1.4 old manual");
const QByteArray kNewManual = QByteArrayLiteral("%PDF-1.4 new manual");

// An installation at program 3.9.3, reference database 3.9.3 and manual 1.0
// with an organisation, and an update server on 127.0.0.1 named by its
// settings that offers the reference database 3.9.4 and the manual 1.1.
class UpdaterTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        Org(QStringLiteral("[name] = \"ООО Тест\""));
        TcLocalConfig::SetVal(QStringLiteral("show_updates_history"), QStringLiteral("0"));
        // The served reference database is this one at 3.9.4.
        TcDbHelper::SprExec(QStringLiteral("update [Version] set [Version] = \"3.9.4\""));
        // The database is closed before its file is copied, so the served copy carries version
        // 3.9.4. The next SprExec then sets the installed database back to 3.9.3.
        TcDbHelper::Close();
        ASSERT_TRUE(QFile::copy(Path(QStringLiteral("objects.dll")), Path(QStringLiteral("served-objects.dll"))));
        TcDbHelper::SprExec(QStringLiteral("update [Version] set [Version] = \"3.9.3\""));
        WriteFile(QStringLiteral("help.pdf"), kOldManual);
        WriteFile(QStringLiteral("served-help.pdf"), kNewManual);
        // The literal is split in two because an "E" right after \x7f would otherwise be read as
        // part of the hex escape.
        WriteFile(QStringLiteral("served-tundravis"), QByteArrayLiteral("\x7f"
                                                                        "ELF new program"));
        TcLocalConfig::SetVal(QStringLiteral("help_version"), QStringLiteral("1.0"));
        UseServer();
    }

    void TearDown() override
    {
        // The watch timer goes first: its callback captures this and must not fire once the
        // fixture is being torn down.
        m_modalWatch.reset();
        ViewFixture::TearDown();
    }

    void WriteFile(const QString& name, const QByteArray& content) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray Content(const QString& name) const
    {
        QFile file(Path(name));
        // A missing or unreadable file reads as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void UseServer() const
    {
        // The description is served under /nvos/, so the configured address ends in that folder.
        TcLocalConfig::SetVal(QStringLiteral("update_srv_1"), m_server.Base() + QStringLiteral("nvos/"));
    }

    // An address where nobody listens any more.
    static void UseStoppedServer()
    {
        // The server is created and destroyed within this function, so the stored address has
        // nothing listening behind it.
        const TestHttpServer stopped;
        TcLocalConfig::SetVal(QStringLiteral("update_srv_1"), stopped.Base());
    }

    // Served again with each archive, whose hash it names.
    void ServeDescription(const QString& executable, const QString& dictionary, const QString& help)
    {
        // The versions are kept so that each later ServeArchive can serve the description again
        // with that archive's hash.
        m_description = {executable, dictionary, help};
        PublishDescription();
    }

    void PublishDescription()
    {
        // Until ServeDescription has run there is nothing to publish. The hashes of archives
        // served earlier are included once it runs.
        if (m_description.isEmpty())
            return;
        // The multi-argument arg fills %1 to %7 in order: %1, %3 and %4 are the program, reference
        // and manual versions; %2 is the server base in all three Url lines; %5 to %7 are the
        // hashes. An archive not served yet gets an empty hash, because QHash::value returns an
        // empty string.
        const QString text = QStringLiteral("[Executable]\nVersion=%1\nUrl=%2tundravis.zip\nHash=%5\n"
                                            "[Dictionary]\nVersion=%3\nUrl=%2dictionary.zip\nHash=%6\n"
                                            "[Help]\nVersion=%4\nUrl=%2help.zip\nHash=%7\n")
                                 .arg(m_description[0], m_server.Base(), m_description[1], m_description[2],
                                      m_hashes.value(QStringLiteral("/tundravis.zip")),
                                      m_hashes.value(QStringLiteral("/dictionary.zip")),
                                      m_hashes.value(QStringLiteral("/help.zip")));
        m_server.Serve(QStringLiteral("/nvos/updates.ini"), text.toUtf8());
    }

    void ServeArchive(const QString& path, const QString& entry, const QString& source,
                      TestHttpServer::Mode mode = TestHttpServer::Mode::Length)
    {
        const QString archive = Path(QStringLiteral("served.zip"));
        // The archive holds one entry, under the name the updater expects, with the content of the
        // given source file, and is packed with the updater's password.
        TcUpdateArchive::Pack(archive, {{entry, Path(source)}}, TcUpdatePassword::Value());
        m_server.ServeFile(path, archive, mode);
        // The hash is stored under the URL path, which is the key PublishDescription looks up.
        m_hashes.insert(path, TcUpdateArchive::Sha256(archive));
        QFile::remove(archive);
        PublishDescription();
    }

    void ServeComponents()
    {
        ServeArchive(QStringLiteral("/tundravis.zip"), TcUpdateManager::ProgramFileName(),
                     QStringLiteral("served-tundravis"));
        ServeArchive(QStringLiteral("/dictionary.zip"), QStringLiteral("objects.dll"),
                     QStringLiteral("served-objects.dll"));
        ServeArchive(QStringLiteral("/help.zip"), QStringLiteral("help.pdf"), QStringLiteral("served-help.pdf"));
    }

    // A checked dialog, shown as the main window would show it.
    std::unique_ptr<TFrmUpdater> Checked()
    {
        // Every caller expects at least one newer component, which is why CheckUpdates has to
        // return true here.
        auto dialog = std::make_unique<TFrmUpdater>(nullptr);
        // A program update must not start the real companion updater.
        dialog->Manager().SetProgramFolder(Path(QStringLiteral("program")));
        EXPECT_TRUE(dialog->CheckUpdates(nullptr, false));
        dialog->show();
        return dialog;
    }

    static QStringList GridRows(const TFrmUpdater& dialog)
    {
        // Each row is its cells joined by " | ". Versions show as three fields with the last two
        // padded to three digits, so "1.0" becomes "1.0.000".
        const QAbstractItemModel* model = Child<DataGrid>(dialog, "gridUpdates")->view()->model();
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            rows << cells.join(QStringLiteral(" | "));
        }
        return rows;
    }

    // The main window with its start-up work done, as the program has it.
    static std::unique_ptr<TFrmMain> Start()
    {
        // Init, show and RunStart run in the same order as when the program starts.
        auto window = std::make_unique<TFrmMain>();
        window->Init();
        window->show();
        window->RunStart();
        return window;
    }

    static void PressUpdate(const TFrmMain& window)
    {
        QToolButton* command = window.Ribbon()->Button(QStringLiteral("btnUpdate"));
        ASSERT_NE(command, nullptr);
        command->click();
    }

    // Runs the action once a modal window of that name is open: the wait
    // window and the downloads pump events before the dialog opens.
    void WhenModalNamed(const QString& name, std::function<void(QWidget*)> action)
    {
        // Only one watch exists at a time, so a new call replaces the previous timer. The timer
        // polls every 10 ms and stops itself before it runs the action, so the action runs once.
        m_modalWatch = std::make_unique<QTimer>();
        m_modalWatch->setInterval(10);
        QObject::connect(m_modalWatch.get(), &QTimer::timeout, [this, name, action = std::move(action)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != name)
                return;
            m_modalWatch->stop();
            action(modal);
        });
        m_modalWatch->start();
    }

    const ProxyEnvironment m_environment;
    TestHttpServer m_server;
    std::unique_ptr<QTimer> m_modalWatch;
    QStringList m_description;
    QHash<QString, QString> m_hashes;
};

} // namespace

TEST_F(UpdaterTest, ListsTheNewerComponents)
{
    // The program version equals the installed one and is not listed; the reference database and
    // the manual are listed.
    ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.4"), QStringLiteral("1.1"));
    const auto dialog = Checked();
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_EQ(dialog->objectName(), QStringLiteral("TFrmUpdater"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Обновление программы Tundravis"));
    EXPECT_EQ(GridRows(*dialog), (QStringList{QStringLiteral("Обновление справочника | 3.9.003 | 3.9.004"),
                                              QStringLiteral("Обновление помощи | 1.0.000 | 1.1.000")}));
    EXPECT_FALSE(Child<DataGrid>(*dialog, "gridUpdates")->accessibleName().isEmpty());
    EXPECT_FALSE(Child<QProgressBar>(*dialog, "pbProgress")->accessibleName().isEmpty());
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnCreate")->text(), QStringLiteral("Обновить"));
    EXPECT_TRUE(Child<QPushButton>(*dialog, "btnCreate")->isDefault());
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnCancel")->text(), QStringLiteral("Отмена"));
    EXPECT_FALSE(Child<QLabel>(*dialog, "lblProgress")->isVisible());
    EXPECT_FALSE(Child<QProgressBar>(*dialog, "pbProgress")->isVisible());

    Child<QPushButton>(*dialog, "btnCancel")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Cancelling right after the check means the only request made was for the description, and
    // the manual stays old.
    EXPECT_EQ(m_server.Requests().size(), 1);
    EXPECT_EQ(Content(QStringLiteral("help.pdf")), kOldManual);
}

TEST_F(UpdaterTest, UpdateInstallsTheReferenceDatabaseAndTheManualWithAMovingBar)
{
    ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.4"), QStringLiteral("1.1"));
    ServeComponents();
    // The manual arrives in pieces, slowly enough for the bar to show them.
    ServeArchive(QStringLiteral("/help.zip"), QStringLiteral("help.pdf"), QStringLiteral("served-help.pdf"),
                 TestHttpServer::Mode::Paced);
    const QByteArray oldReference = Content(QStringLiteral("objects.dll"));
    const auto dialog = Checked();
    auto* bar = Child<QProgressBar>(*dialog, "pbProgress");
    auto* label = Child<QLabel>(*dialog, "lblProgress");
    auto* buttons = Child<QWidget>(*dialog, "pnlButtons");
    QList<int> percents;
    QStringList stages;
    bool shownWhileLoading = true;
    // Every change of value records the percentage, whether the bar and label are shown and the
    // buttons hidden, and each new label text once in a row.
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        percents << value;
        shownWhileLoading = shownWhileLoading && bar->isVisible() && label->isVisible() && !buttons->isVisible();
        if (stages.isEmpty() || stages.constLast() != label->text())
            stages << label->text();
    });

    Child<QPushButton>(*dialog, "btnCreate")->click();
    EXPECT_EQ(Texts(), QStringList{kUpdated});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    // Only two stages appear, because the program itself is not newer.
    EXPECT_EQ(stages, (QStringList{QStringLiteral("Загрузка обновлений справочника"),
                                   QStringLiteral("Загрузка обновлений помощи")}));
    EXPECT_TRUE(shownWhileLoading);
    // A value strictly between 0 and 100 shows that the bar moved during the paced download and
    // did not only jump to its end.
    EXPECT_TRUE(std::any_of(percents.begin(), percents.end(), [](int p) { return p > 0 && p < 100; }))
        << "the bar never moved between 0 and 100: " << ::testing::PrintToString(percents);
    EXPECT_EQ(percents.constLast(), 100);

    EXPECT_EQ(Content(QStringLiteral("objects.dll")), Content(QStringLiteral("served-objects.dll")));
    // The replaced reference database is kept as objects.bak, and both new versions are stored in
    // the padded form.
    EXPECT_EQ(Content(QStringLiteral("objects.bak")), oldReference);
    EXPECT_EQ(TcUpdateManager::InstalledDictionaryVersion(), QStringLiteral("3.9.004"));
    EXPECT_EQ(Content(QStringLiteral("help.pdf")), kNewManual);
    EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("help_version")), QStringLiteral("1.1.000"));
    EXPECT_FALSE(dialog->NeedReboot());
}

// Escape, the window's close and the cancelling button all fail while the
// downloads run; afterwards the dialog ends as usual.
TEST_F(UpdaterTest, ClosingIsRefusedWhileUpdating)
{
    ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.3"), QStringLiteral("1.1"));
    ServeComponents();
    const auto dialog = Checked();
    bool tried = false;
    bool stayed = true;
    // The handler runs on every stage change, while the update is still running. Escape, close()
    // and reject() are each tried, and the dialog must stay visible after every attempt.
    QObject::connect(&dialog->Manager(), &TcUpdateManager::StageChanged, dialog.get(), [&] {
        tried = true;
        EXPECT_TRUE(dialog->Updating());
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        stayed = stayed && dialog->isVisible();
        EXPECT_FALSE(dialog->close());
        dialog->reject();
        stayed = stayed && dialog->isVisible();
    });
    Child<QPushButton>(*dialog, "btnCreate")->click();
    EXPECT_TRUE(tried);
    EXPECT_TRUE(stayed);
    // The reject() calls made during the update do not decide the result; the finished update
    // still ends the dialog as Accepted.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Content(QStringLiteral("help.pdf")), kNewManual);

    // Once done, Escape closes as in any dialog.
    dialog->show();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(UpdaterTest, FailedDownloadClosesTheDialog)
{
    m_hashes.insert(QStringLiteral("/help.zip"), QString(64, QLatin1Char('0')));
    // Only the manual is newer, and no archive is served, so its download fails. The dialog closes
    // as Rejected, is no longer updating, and the old manual stays in place.
    ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.3"), QStringLiteral("1.1"));
    const auto dialog = Checked();
    Child<QPushButton>(*dialog, "btnCreate")->click();
    EXPECT_EQ(Texts(), QStringList{kDownloadFailed});
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Updating());
    EXPECT_EQ(Content(QStringLiteral("help.pdf")), kOldManual);
}

TEST_F(UpdaterTest, ProgramUpdateAsksForARestart)
{
    ServeDescription(QStringLiteral("3.9.4"), QStringLiteral("3.9.3"), QStringLiteral("1.0"));
    ServeComponents();
    // The installed companion, which the restart starts.
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("program"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TUNDRAVIS_UPDATER_STAND_IN),
                            Path(QStringLiteral("program/")) + TcUpdateManager::UpdaterFileName()));
    const auto dialog = Checked();
    EXPECT_EQ(GridRows(*dialog), QStringList{QStringLiteral("Обновление программы Tundravis | 3.9.003 | 3.9.004")});
    Child<QPushButton>(*dialog, "btnCreate")->click();
    // A newer program does not finish installing in place; it shows the restart message and sets
    // NeedReboot.
    EXPECT_EQ(Texts(), QStringList{kRestart});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->NeedReboot());
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("object.bak"))));
}

TEST_F(UpdaterTest, SilentCheckAtStartShowsNothing)
{
    const struct
    {
        const char* name;
        std::function<void()> server;
    } cases[] = {
        {"no address", [] { TcLocalConfig::SetVal(QStringLiteral("update_srv_1"), QString()); }},
        {"nothing newer",
         [this] {
             UseServer();
             ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.3"), QStringLiteral("1.0"));
         }},
        {"server stopped", [] { UseStoppedServer(); }},
    };
    for (const auto& c : cases) {
        messages->Clear();
        c.server();
        // A new main window is built on each pass; Init runs the silent check, which must show no
        // message, open no modal and not close the window.
        TFrmMain window;
        window.Init();
        EXPECT_TRUE(Texts().isEmpty()) << c.name;
        EXPECT_FALSE(window.WasClosed()) << c.name;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.name;
    }
}

// Without an address the silent check asks nobody and leaves no folder.
TEST_F(UpdaterTest, SilentCheckWithoutAddressDoesNothing)
{
    // An address made only of spaces counts as no address: no request is made and no .updates
    // folder is created.
    TcLocalConfig::SetVal(QStringLiteral("update_srv_1"), QStringLiteral("  "));
    TFrmMain window;
    window.Init();
    EXPECT_TRUE(m_server.Requests().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral(".updates"))));
}

TEST_F(UpdaterTest, VisibleCheckSaysWhatItFound)
{
    const struct
    {
        const char* name;
        std::function<void()> server;
        QString message;
    } cases[] = {
        {"nothing newer",
         [this] { ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.3"), QStringLiteral("1.0")); },
         kNothingNewer},
        {"server stopped", [] { UseStoppedServer(); }, kUnavailable},
        {"no address", [] { TcLocalConfig::SetVal(QStringLiteral("update_srv_1"), QString()); },
         QStringLiteral("Не задан адрес сервера обновлений. Проверка обновлений невозможна.")},
    };
    for (const auto& c : cases) {
        c.server();
        const auto window = Start();
        // Messages are cleared after the start-up work, so only those from the update command are
        // compared.
        messages->Clear();
        PressUpdate(*window);
        EXPECT_EQ(Texts(), QStringList{c.message}) << c.name;
        EXPECT_TRUE(window->isEnabled()) << c.name;
        EXPECT_FALSE(window->WasClosed()) << c.name;
    }
}

TEST_F(UpdaterTest, UpdateCommandOpensTheDialogWhenSomethingIsNewer)
{
    // The window is started before any description is served, so its start-up check finds nothing
    // newer, and the grid rows come from the command's own check.
    const auto window = Start();
    ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.4"), QStringLiteral("1.0"));
    QStringList rows;
    bool ownerDisabled = true;
    WhenModalNamed(QStringLiteral("TFrmUpdater"), [&](QWidget* dialog) {
        rows = GridRows(*qobject_cast<TFrmUpdater*>(dialog));
        // The main window is expected to stay enabled while the update dialog is open.
        ownerDisabled = !window->isEnabled();
        Child<QPushButton>(*dialog, "btnCancel")->click();
    });
    PressUpdate(*window);
    EXPECT_EQ(rows, QStringList{QStringLiteral("Обновление справочника | 3.9.003 | 3.9.004")});
    EXPECT_FALSE(ownerDisabled);
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(window->WasClosed());
}

// At start a newer component opens the dialog as well.
TEST_F(UpdaterTest, SilentCheckAtStartOpensTheDialogWhenSomethingIsNewer)
{
    ServeDescription(QStringLiteral("3.9.3"), QStringLiteral("3.9.3"), QStringLiteral("1.1"));
    QString opened;
    // The watch is armed before Init, because Init runs the silent check and opens the dialog as a
    // modal before it returns.
    WhenModalNamed(QStringLiteral("TFrmUpdater"), [&](QWidget* dialog) {
        opened = dialog->objectName();
        Child<QPushButton>(*dialog, "btnCancel")->click();
    });
    TFrmMain window;
    window.Init();
    EXPECT_EQ(opened, QStringLiteral("TFrmUpdater"));
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_FALSE(window.WasClosed());
}
