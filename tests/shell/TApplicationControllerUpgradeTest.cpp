#include "base/log/TErMessage.h"
#include "base/log/TErRecordingBackend.h"
#include "catalog/TFrmWasteData.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridDelegate.h"
#include "platform/grid/DataGridModel.h"
#include "repair/TFrmMergeOktmo.h"
#include "repair/TFrmUndefinedFkko.h"
#include "repair/TFrmUndefinedOktmo.h"
#include "shell/TApplicationController.h"
#include "shell/TFraSideBar.h"
#include "shell/TFrmMain.h"
#include "shell/TFrmSplash.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "support/PickerDriver.h"
#include "upgrade/OldLayouts.h"
#include "upgrade/TcUpdateMarkers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

const QString kRoot = QStringLiteral("Данные по организации");
// Codes of the generated reference database the user picks.
const QString kOktmo = QStringLiteral("45301000");
const QString kFkko = QStringLiteral("11101011495");

// The windows that start-up opens one after the other, each answered by its
// action once it is the modal window. A window of another name is left to
// whoever opened it (the nested pickers); one that never comes fails.
class StartScript
{
public:
    using Action = std::function<void(QDialog*)>;
    void Expect(const QString& name, Action action) { m_steps.append({name, std::move(action)}); }
    const QStringList& Opened() const { return m_opened; }

    void Poll(int attempts = 3000)
    {
        QTimer::singleShot(10, [this, attempts] {
            if (m_next >= m_steps.size())
                return;
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (modal && modal->objectName() == m_steps[m_next].name && modal != m_last) {
                m_last = modal;
                m_opened << modal->objectName();
                const Action action = m_steps[m_next++].action;
                action(modal);
            } else if (attempts == 0) {
                ADD_FAILURE() << "not opened: " << m_steps[m_next].name.toStdString();
                m_next = m_steps.size();
                if (modal)
                    modal->reject();
                return;
            }
            Poll(attempts - 1);
        });
    }

private:
    struct Step
    {
        QString name;
        Action action;
    };
    QVector<Step> m_steps;
    qsizetype m_next = 0;
    QPointer<QDialog> m_last;
    QStringList m_opened;
};

// The program's life up to its message loop: the main window is shown, its
// start timer runs the repairs and fills the tree, then `look` sees the
// started window before it is closed silently.
class StartController : public TApplicationController
{
public:
    std::function<void(TFrmMain&)> look;
    bool started = false;

protected:
    void RunMessageLoop(TFrmMain& mainForm) override
    {
        mainForm.show();
        QAbstractItemModel* tree = mainForm.SideBar()->findChild<QTreeView*>(QStringLiteral("tvMain"))->model();
        started = QTest::qWaitFor([&] { return mainForm.WasClosed() || tree->rowCount() > 0; }, 60000);
        if (started && !mainForm.WasClosed() && look)
            look(mainForm);
        mainForm.SetClosingSilently(true);
        mainForm.close();
    }
};

// A data file of the oldest layout the chain knows, with its rows, in the
// current directory beside the generated reference database, as an old
// installation left them.
class OldDataStartTest : public ::testing::Test, protected OldLayouts, protected WidgetDriver
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_current.isValid());
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_current.path());
        m_previousFolder = TcDbHelper::DatabaseFolder();
        TcDbHelper::SetDatabaseFolder(m_current.path());
        ASSERT_TRUE(QFile::copy(QStringLiteral(TUNDRAVIS_BIN_DIR "/objects.dll"), QStringLiteral("objects.dll")));
        QFile::setPermissions(QStringLiteral("objects.dll"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile data(QStringLiteral("object.dll"));
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.close();
        CreateLayout25();
        FillLayout25();
        TcDbHelper::Close();
        m_previousBackend = TErMessage::Backend();
        TErMessage::SetBackend(m_recorder);
    }

    void TearDown() override
    {
        TErMessage::SetBackend(m_previousBackend);
        TcDbHelper::Close();
        TcDbHelper::SetDatabaseFolder(m_previousFolder);
        QDir::setCurrent(m_previousDir);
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

    static DataGrid* Codes(const QDialog& wizard) { return Child<DataGrid>(wizard, "grdCodes"); }

    static QStringList Column(const QDialog& wizard, const char* field)
    {
        DataSet* rows = Codes(wizard)->dataSet();
        QStringList texts;
        for (int row = 0; row < rows->RecordCount(); ++row)
            texts << rows->Value(row, rows->FieldIndex(QLatin1String(field))).toString();
        return texts;
    }

    static void PressChoice(const QDialog& wizard, int row, const char* field)
    {
        DataGrid* grid = Codes(wizard);
        QTableView* table = grid->view();
        const QRect cell = table->visualRect(grid->model()->index(row, grid->model()->ColumnOf(QLatin1String(field))));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, DataGridDelegate::ButtonRect(cell).center());
    }

    static QTreeView* Tree(const TFrmMain& window)
    {
        return window.SideBar()->findChild<QTreeView*>(QStringLiteral("tvMain"));
    }

    static QModelIndex Node(const TFrmMain& window, const QStringList& path)
    {
        QAbstractItemModel* model = Tree(window)->model();
        QModelIndex index;
        for (const QString& text : path) {
            const QModelIndexList found = model->match(model->index(0, 0, index), Qt::DisplayRole, text, 1,
                                                       Qt::MatchExactly);
            if (found.isEmpty())
                return {};
            index = found.first();
        }
        return index;
    }

    static QStringList Children(const TFrmMain& window, const QStringList& path)
    {
        QAbstractItemModel* model = Tree(window)->model();
        const QModelIndex parent = Node(window, path);
        QStringList texts;
        if (!parent.isValid())
            return {QStringLiteral("no node ") + path.join(QLatin1Char('/'))};
        for (int row = 0; row < model->rowCount(parent); ++row)
            texts << model->index(row, 0, parent).data().toString();
        texts.sort();
        return texts;
    }

    // The grid of the view the node shows, with its row count.
    static int RowsShown(TFrmMain& window, const QStringList& path, const char* grid)
    {
        const QModelIndex index = Node(window, path);
        EXPECT_TRUE(index.isValid()) << path.join(QLatin1Char('/')).toStdString();
        if (!index.isValid())
            return -1;
        Tree(window)->setCurrentIndex(index);
        QApplication::processEvents();
        auto* shown = window.CurrentView()->findChild<DataGrid*>(QLatin1String(grid));
        EXPECT_NE(shown, nullptr) << grid;
        return shown ? shown->view()->model()->rowCount() : -1;
    }

    // The repairs answered as a user would: both territory codes get one
    // OKTMO code (so the first quarter's two sections merge), every old waste
    // code a code of the whole catalogue; then the update history is closed.
    void ExpectRepairs(StartScript& script)
    {
        script.Expect(QStringLiteral("TFrmUndefinedOktmo"), [](QDialog* wizard) {
            // The generated reference database knows no OKATO code of the
            // territories: both codes are left to the user.
            EXPECT_EQ(Column(*wizard, "okato"), (QStringList{"11111111111", "45286000000"}));
            for (int row = 0; row < 2; ++row) {
                bool seen = false;
                PickerDriver::ChooseOktmo(kOktmo, &seen);
                PressChoice(*wizard, row, "oktmo");
                EXPECT_TRUE(seen) << row;
            }
            EXPECT_EQ(Column(*wizard, "oktmo"), QStringList({kOktmo, kOktmo}));
            Child<QPushButton>(*wizard, "btnSave")->click();
        });
        script.Expect(QStringLiteral("TFrmMergeOktmo"), [](QDialog* merge) {
            auto* list = Child<QListWidget>(*merge, "lstMerged");
            ASSERT_EQ(list->count(), 1);
            EXPECT_EQ(list->item(0)->text(), "ООО Север: имеются дубликаты ОКТМО 45301000 в 1 квартал 2014 г. (2 шт.)");
            Child<QPushButton>(*merge, "btnClose")->click();
        });
        script.Expect(QStringLiteral("TFrmUndefinedFkko"), [this](QDialog* wizard) {
            // Without conversions in the reference database every old code
            // goes to the whole catalogue, in its catalogue-only mode.
            m_oldCodes = Column(*wizard, "fkko2003");
            for (int row = 0; row < m_oldCodes.size(); ++row) {
                bool seen = false;
                PickerDriver::WhenPicker<TFrmWasteData>([&seen](TFrmWasteData* catalogue) {
                    seen = true;
                    EXPECT_EQ(Child<QTabWidget>(*catalogue, "pageControl")->count(), 1);
                    EXPECT_EQ(catalogue->windowTitle(), "Федеральный классификационный каталог отходов");
                    Type(Child<QLineEdit>(*catalogue, "edtFilter_fkko"), kFkko);
                    Child<QPushButton>(*catalogue, "btnSelect")->click();
                    EXPECT_EQ(catalogue->result(), QDialog::Accepted);
                });
                PressChoice(*wizard, row, "fkko2014");
                EXPECT_TRUE(seen) << row;
            }
            EXPECT_EQ(Column(*wizard, "fkko2014"), QStringList(m_oldCodes.size(), kFkko));
            Child<QPushButton>(*wizard, "btnSave")->click();
        });
        script.Expect(QStringLiteral("TFrmUpdatesHistory"),
                      [](QDialog* history) { Child<QPushButton>(*history, "btnClose")->click(); });
    }

    // The organisation with its year, quarters, the sections (two of the
    // first quarter merged into one), sites and rows of the old file.
    static void ExpectTree(TFrmMain& window)
    {
        EXPECT_EQ(Children(window, {kRoot}), QStringList("2014"));
        EXPECT_EQ(Children(window, {kRoot, "2014"}), (QStringList{"1 квартал", "2 квартал"}));
        const QString section = "ОКТМО: " + kOktmo;
        EXPECT_EQ(Children(window, {kRoot, "2014", "1 квартал"}), QStringList(section));
        EXPECT_EQ(Children(window, {kRoot, "2014", "2 квартал"}), QStringList(section));
        const QStringList first{kRoot, "2014", "1 квартал", section};
        EXPECT_EQ(Children(window, first), (QStringList{"1. Атмосфера", "4. Отходы"}));
        EXPECT_EQ(Children(window, first + QStringList("1. Атмосфера")), QStringList("Площадка 1"));
        EXPECT_EQ(Children(window, first + QStringList("4. Отходы")), QStringList("Объект размещения"));
        EXPECT_EQ(Children(window, {kRoot, "2014", "2 квартал", section, "1. Атмосфера"}), QStringList("Площадка 3"));
        EXPECT_EQ(RowsShown(window, first + QStringList{"1. Атмосфера", "Площадка 1"}, "atmosphereGrid"), 2);
        EXPECT_EQ(RowsShown(window, first + QStringList{"4. Отходы", "Объект размещения"}, "wasteGrid"), 4);
    }

    // What the start left in the data file.
    void ExpectStored() const
    {
        TcDbHelper::SetDatabaseFolder(m_current.path());
        EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("db_version")), QStringLiteral("3.9.3"));
        EXPECT_TRUE(TcUpdateMarkers::Pending().isEmpty());
        EXPECT_EQ(TcDbHelper::Count(QStringLiteral("object"), QString()), 2);
        EXPECT_EQ(TcDbHelper::Count(QStringLiteral("object"), "where [oktmo] = \"" + kOktmo + "\""), 2);
        EXPECT_EQ(TcDbHelper::Count(QStringLiteral("prom_s"), "where [oktmo] = \"" + kOktmo + "\""), 1);
        EXPECT_EQ(TcDbHelper::Count(QStringLiteral("prom"), QString()), 3);
        EXPECT_EQ(TcDbHelper::Count(QStringLiteral("atmosphere"), QString()), 2);
        EXPECT_EQ(TcDbHelper::Count(QStringLiteral("transport"), QString()), 1);
        EXPECT_EQ(TcDbHelper::Count(QStringLiteral("water"), QString()), 2);
        EXPECT_EQ(TcDbHelper::Count(QStringLiteral("garbage"), "where [is_custom] = 0 and [fkko] = \"" + kFkko + "\""),
                  3);
        EXPECT_EQ(TcDbHelper::Count(QStringLiteral("waste_cert"), "where [fkko] = \"" + kFkko + "\""), 1);
    }

    static QByteArray Hash(const QString& name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                              : QByteArray();
    }

    QTemporaryDir m_current;
    QString m_previousDir;
    QString m_previousFolder;
    std::shared_ptr<TErMessageBackend> m_previousBackend;
    std::shared_ptr<TErRecordingBackend> m_recorder = std::make_shared<TErRecordingBackend>();
    QStringList m_oldCodes;
};

} // namespace

// An old installation's data file: the start brings it to the current layout,
// the repairs of the codes the conversion could not find come in their order
// (territories, the merge they cause, wastes from the whole catalogue), and
// the program then shows the organisation with its years, quarters, sections,
// sites and rows.
TEST_F(OldDataStartTest, TheOldestLayoutStartsThroughTheRepairsIntoTheTree)
{
    StartScript script;
    ExpectRepairs(script);
    script.Poll();
    StartController controller;
    controller.look = ExpectTree;
    ClickSplashWhenShown();
    EXPECT_EQ(controller.Run(), 0);
    EXPECT_TRUE(controller.started);
    EXPECT_EQ(script.Opened(),
              (QStringList{"TFrmUndefinedOktmo", "TFrmMergeOktmo", "TFrmUndefinedFkko", "TFrmUpdatesHistory"}));
    EXPECT_TRUE(m_recorder->Texts().isEmpty()) << m_recorder->Texts().join('\n').toStdString();
    // The generated reference database has no old catalogue to name them.
    EXPECT_EQ(m_oldCodes, (QStringList{"[1111111111111] ", "[5490270101003] ", "[9120040001004] "}));
    ExpectStored();
    EXPECT_TRUE(QFile::exists(QStringLiteral("object_backup_3_0.bak")));
    EXPECT_TRUE(QFile::exists(QStringLiteral("object_34.bak")));
}

// A start the user ends at the first repair has upgraded the file and keeps
// the repair for the next start, which goes on from there without running
// the chain again or touching the backups.
TEST_F(OldDataStartTest, AStartLeftAtTheRepairsGoesOnAtTheNextStart)
{
    StartScript leave;
    leave.Expect(QStringLiteral("TFrmUndefinedOktmo"),
                 [](QDialog* wizard) { Child<QPushButton>(*wizard, "btnCancel")->click(); });
    leave.Poll();
    StartController first;
    bool looked = false;
    first.look = [&looked](TFrmMain&) { looked = true; };
    ClickSplashWhenShown();
    EXPECT_EQ(first.Run(), 0);
    EXPECT_FALSE(looked);
    EXPECT_EQ(leave.Opened(), QStringList("TFrmUndefinedOktmo"));
    EXPECT_EQ(m_recorder->Texts(), QStringList(TFrmUndefinedOktmo::CloseQuestion()));
    TcDbHelper::SetDatabaseFolder(m_current.path());
    EXPECT_EQ(TcLocalConfig::GetVal(QStringLiteral("db_version")), QStringLiteral("3.9.3"));
    EXPECT_EQ(TcUpdateMarkers::Pending(),
              QStringList({TcUpdateMarkers::UndefinedOktmo(), TcUpdateMarkers::UndefinedFkko()}));
    TcDbHelper::Close();
    const QByteArray backup = Hash(QStringLiteral("object_backup_3_0.bak"));
    const QByteArray backup34 = Hash(QStringLiteral("object_34.bak"));
    ASSERT_FALSE(backup.isEmpty());
    m_recorder->Clear();

    StartScript script;
    ExpectRepairs(script);
    script.Poll();
    StartController second;
    second.look = ExpectTree;
    ClickSplashWhenShown();
    EXPECT_EQ(second.Run(), 0);
    EXPECT_TRUE(second.started);
    EXPECT_EQ(script.Opened(),
              (QStringList{"TFrmUndefinedOktmo", "TFrmMergeOktmo", "TFrmUndefinedFkko", "TFrmUpdatesHistory"}));
    EXPECT_TRUE(m_recorder->Texts().isEmpty()) << m_recorder->Texts().join('\n').toStdString();
    ExpectStored();
    TcDbHelper::Close();
    EXPECT_EQ(Hash(QStringLiteral("object_backup_3_0.bak")), backup);
    EXPECT_EQ(Hash(QStringLiteral("object_34.bak")), backup34);
}
