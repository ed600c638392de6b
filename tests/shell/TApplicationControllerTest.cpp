#include "shell/TApplicationController.h"

#include "base/log/TErLogger.h"
#include "base/log/TErMessage.h"
#include "base/log/TErRecordingBackend.h"
#include "model/schema/TcDataSchema.h"
#include "platform/jet/JetDatabase.h"
#include "platform/widgets/TErMessageBoxes.h"
#include "shell/TFrmMain.h"
#include "shell/TFrmSplash.h"
#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// What the running program looked like when the message loop would start.
struct Seen
{
    bool looped = false;
    QString title;
    bool mainVisibleBefore = true;
    bool splashShown = false;
    bool loggerOn = true;
    bool loggerExists = false;
    bool styled = false;
};

// Replaces the message loop: looks around and closes the main window silently.
class ProbeController : public TApplicationController
{
public:
    Seen seen;

protected:
    void RunMessageLoop(TFrmMain& mainForm) override
    {
        seen.looped = true;
        seen.title = mainForm.windowTitle();
        seen.mainVisibleBefore = mainForm.isVisible();
        for (QWidget* widget : QApplication::topLevelWidgets())
            seen.splashShown |= qobject_cast<TFrmSplash*>(widget) && widget->isVisible();
        seen.loggerExists = TErLogger::GetLogger() != nullptr;
        seen.loggerOn = seen.loggerExists && TErLogger::GetLogger()->Enabled();
        seen.styled = !qApp->styleSheet().isEmpty();
        mainForm.SetClosingSilently(true);
        mainForm.close();
    }
};

// A current directory and a database folder, both temporary; messages recorded.
class RunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_current.isValid() && m_databases.isValid());
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_current.path());
        m_previousFolder = TcDbHelper::DatabaseFolder();
        TcDbHelper::SetDatabaseFolder(m_databases.path());
        Touch(m_databases.filePath(QStringLiteral("object.dll")));
        Touch(m_databases.filePath(QStringLiteral("objects.dll")));
        m_previousBackend = TErMessage::Backend();
        TErMessage::SetBackend(m_recorder);
    }

    void TearDown() override
    {
        TErMessage::SetBackend(m_previousBackend);
        TcDbHelper::SetDatabaseFolder(m_previousFolder);
        QDir::setCurrent(m_previousDir);
    }

    static void Touch(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // A new data database and the generated reference database in the
    // current directory.
    static void CreateDatabases()
    {
        TcDataSchema::CreateFile(QStringLiteral("object.dll"), false);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TUNDRAVIS_BIN_DIR "/objects.dll"), QStringLiteral("objects.dll")));
    }

    // Ends the splash's fade-in at once, as a user's click does.
    static void ClickSplashWhenShown(int attempts = 1000)
    {
        QTimer::singleShot(0, [attempts] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (qobject_cast<TFrmSplash*>(widget) && widget->isVisible()) {
                    QTest::mouseClick(widget, Qt::LeftButton);
                    return;
                }
            }
            if (attempts > 1)
                ClickSplashWhenShown(attempts - 1);
        });
    }

    QTemporaryDir m_current;
    QTemporaryDir m_databases;
    QString m_previousDir;
    QString m_previousFolder;
    std::shared_ptr<TErMessageBackend> m_previousBackend;
    std::shared_ptr<TErRecordingBackend> m_recorder = std::make_shared<TErRecordingBackend>();
};

} // namespace

// The databases exist in the database folder set before, yet the check looks
// in the current directory only; the message names every missing file and
// the folder it was looked for in.
TEST_F(RunTest, MissingReferenceEndsWith100AndNamesTheFiles)
{
    const QString folder = QDir::toNativeSeparators(QDir::currentPath());
    const struct
    {
        QStringList present;
        QString missing;
    } cases[] = {
        {{}, "«object.dll» в папке " + folder + "\n«objects.dll» в папке " + folder},
        {{"object.dll"}, "«objects.dll» в папке " + folder},
    };
    for (const auto& c : cases) {
        QDir current = QDir::current();
        for (const QString& name : current.entryList(QDir::Files))
            current.remove(name);
        for (const QString& name : c.present)
            Touch(name);
        m_recorder->Clear();

        ProbeController controller;
        EXPECT_EQ(controller.Run(), 100) << c.present.join(' ').toStdString();
        EXPECT_EQ(m_recorder->Texts(), QStringList("Необходимые файлы не найдены:\n" + c.missing
                                                   + "\nВозможно, программа была установлена некорректно."));
        EXPECT_EQ(m_recorder->Entries().front().kind, TErMessageKind::Error);
        EXPECT_FALSE(controller.seen.looped);
        EXPECT_EQ(TErLogger::GetLogger(), nullptr);
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<TFrmSplash*>(widget), nullptr);
    }
}

// Without the data database a portable copy offers an empty one; declined,
// the program ends and creates nothing.
TEST_F(RunTest, DeclinedEmptyDataDatabaseEndsWith100)
{
    Touch(QStringLiteral("objects.dll"));
    m_recorder->SetYesNoAnswer(TErMessage::mrNo);

    ProbeController controller;
    EXPECT_EQ(controller.Run(), 100);
    EXPECT_EQ(m_recorder->Texts(), QStringList("В папке " + QDir::toNativeSeparators(QDir::currentPath())
                                               + " нет базы данных «object.dll».\n"
                                                 "Создать новую пустую базу данных?"));
    EXPECT_EQ(m_recorder->Entries().front().kind, TErMessageKind::YesNo);
    EXPECT_FALSE(controller.seen.looped);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("object.dll")));
}

// Started from a folder that has the databases, the program opens those and
// creates none in the database folder it had before.
TEST_F(RunTest, DatabasesAreOpenedWhereTheyWereFound)
{
    QDir(m_databases.path()).remove(QStringLiteral("object.dll"));
    QDir(m_databases.path()).remove(QStringLiteral("objects.dll"));
    CreateDatabases();
    ClickSplashWhenShown();

    ProbeController controller;
    EXPECT_EQ(controller.Run(), 0);
    EXPECT_TRUE(controller.seen.looped);
    EXPECT_EQ(TcDbHelper::DatabaseFolder(), QDir::currentPath());
    EXPECT_TRUE(QDir(m_databases.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(RunTest, FullLifeReleasesEverything)
{
    CreateDatabases();
    ClickSplashWhenShown();

    ProbeController controller;
    EXPECT_EQ(controller.Run(), 0);

    const Seen& seen = controller.seen;
    EXPECT_TRUE(seen.looped);
    EXPECT_EQ(seen.title, QStringLiteral("Tundravis. Расчет платы за негативное воздействие на окружающую среду"));
    EXPECT_FALSE(seen.mainVisibleBefore);
    EXPECT_FALSE(seen.splashShown);
    EXPECT_TRUE(seen.loggerExists);
    EXPECT_FALSE(seen.loggerOn);
    EXPECT_TRUE(seen.styled);
    EXPECT_TRUE(m_recorder->Texts().isEmpty());

    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Tundravis"));
    EXPECT_EQ(TErLogger::GetLogger(), nullptr);
    EXPECT_THROW(TcStorage::Data(), std::logic_error);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    EXPECT_TRUE(QDir::current().entryList({"*.log"}, QDir::Files).isEmpty());
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TFrmMain*>(widget), nullptr);
}

// A data file of a newer program stops the start before anything is written
// to it, and the user is told which versions differ.
TEST_F(RunTest, ADataFileOfANewerVersionIsRefused)
{
    CreateDatabases();
    JetDatabase(QStringLiteral("object.dll"))
        .Exec(QStringLiteral("update [local_config] set [value] = \"4.0.0\" where [key] = \"db_version\""));
    QFile data(QStringLiteral("object.dll"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray before = data.readAll();
    data.close();
    ClickSplashWhenShown();

    ProbeController controller;
    EXPECT_EQ(controller.Run(), 0);
    EXPECT_FALSE(controller.seen.looped);
    ASSERT_EQ(m_recorder->Texts().size(), 1);
    EXPECT_TRUE(m_recorder->Texts().first().contains(
        QStringLiteral("создан более новой версией программы: версия файла 4.0.0, а эта программа работает с версией "
                       "3.9.3")));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    EXPECT_EQ(data.readAll(), before);
}

namespace {

// Runs the real message loop's start: shows the main window and answers the
// windows its start work opens, until the main window has closed.
class WalkController : public TApplicationController
{
public:
    QStringList modals;

protected:
    void RunMessageLoop(TFrmMain& mainForm) override
    {
        AnswerModals(1000);
        mainForm.show();
        EXPECT_TRUE(QTest::qWaitFor([&mainForm] { return mainForm.WasClosed(); }, 10000));
    }

private:
    // Each modal window is recorded and cancelled; the organisation manager
    // cancelled ends the program.
    void AnswerModals(int attempts)
    {
        QTimer::singleShot(10, [this, attempts] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (modal && (modals.isEmpty() || modals.last() != modal->objectName())) {
                modals << modal->objectName();
                modal->reject();
            }
            if (attempts > 1 && !modals.contains(QStringLiteral("TFrmSelectOrg")))
                AnswerModals(attempts - 1);
        });
    }
};

} // namespace

// A first start of a portable copy without its data database: the user
// accepts the offer in the real box, the empty database is created where it
// was looked for, and the main window starts with the organisation manager,
// as an installed program's first start does.
TEST_F(RunTest, AcceptedEmptyDataDatabaseIsCreatedAndTheProgramStarts)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(TUNDRAVIS_BIN_DIR "/objects.dll"), QStringLiteral("objects.dll")));
    TErMessage::SetBackend(std::make_shared<TErMessageBoxes>());
    QString offer;
    QTimer::singleShot(0, [this, &offer] {
        auto* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        offer = box->windowTitle();
        // The questions after this one are answered by the recording.
        TErMessage::SetBackend(m_recorder);
        for (auto* button : box->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Да"))
                QTest::mouseClick(button, Qt::LeftButton);
    });

    WalkController controller;
    EXPECT_EQ(controller.Run(), 0);
    EXPECT_EQ(offer, TErMessage::Caption());
    EXPECT_TRUE(QFileInfo(QStringLiteral("object.dll")).size() > 0);
    EXPECT_TRUE(controller.modals.contains(QStringLiteral("TFrmSelectOrg")))
        << controller.modals.join(' ').toStdString();
    EXPECT_EQ(m_recorder->Texts(), QStringList("Завершить работу программы?"));
}
