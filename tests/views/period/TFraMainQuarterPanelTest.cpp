/*
 * Drives the quarter panel through the fixture's data: one 2016 first quarter with two OKTMO
 * sections, plus a second quarter whose section must stay out of view. The QuarterPanel fixture
 * swaps the desktop opener for a recorder and builds the grid once with InitGrid. Each test then
 * calls Update with the quarter id before it reads the grid, the footer, the signatory fields or
 * the emitted signals. Dialogs that buttons or double clicks open are driven from zero-delay
 * timers, which fire inside the dialog's modal loop. Messages the panel shows go to the fixture's
 * recorder and are checked from there.
 */
#include "views/period/TFraMainQuarterPanel.h"

#include "base/TcCalcNumber.h"
#include "base/TcDisplayFormat.h"
#include "base/log/TErLogger.h"
#include "base/log/TcLogWriter.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridHeader.h"
#include "platform/grid/DataGridModel.h"
#include "platform/widgets/TcDesktop.h"
#include "reports/TXMLExport.h"
#include "reports/kbk/TKBKExcelExport.h"
#include "views/oktmo/TFrmAddOktmo.h"
#include "views/period/QuarterViewFixture.h"
#include "views/period/TFrmEditQuarter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {
// Finds a child by object name. A missing child is recorded as a non-fatal failure carrying the
// name, and findChild's result is returned as it is.
template <typename T>
T* Find(const QWidget& owner, const char* name)
{
    T* child = owner.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}
}

class QuarterPanel : public QuarterViewFixture
{
protected:
    void SetUp() override
    {
        QuarterViewFixture::SetUp();
        panel.resize(1000, 600);
        // The opener records the local path instead of launching anything and answers with
        // desktopOpens. A test can make the open fail by clearing that flag before exporting.
        TcDesktop::SetOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return desktopOpens;
        });
        // The grid is built here, before any Update, so each test starts with columns and a
        // dataset in place.
        panel.InitGrid();
    }

    // Finds the column by its field name rather than its position, so these checks still hold when
    // columns move. The text is the model's display string, formatted under the fixture's Russian
    // locale.
    QString Cell(int row, const char* field) const
    {
        const DataGridModel* model = panel.Grid()->model();
        return model->index(row, model->ColumnOf(QString::fromLatin1(field))).data().toString();
    }

    void TearDown() override
    {
        // Clears the opener before the fixture goes away, because the stored lambda captures this
        // and would otherwise outlive it.
        TcDesktop::SetOpener({});
        QuarterViewFixture::TearDown();
    }

    // Writes the КБК workbook of the quarter from the panel's button.
    void ExportKbk()
    {
        // Points the export at the fixture's folder and the templates at the build's binary
        // folder, then resets both after the click so these globals don't carry into other tests.
        // Update comes before the click so the button exports this quarter.
        TXMLExport::SetBaseFolder(Path(QString()));
        TKBKExcelExport::SetTemplateFolders({QStringLiteral(TUNDRAVIS_BIN_DIR)});
        panel.Update(quarter.quarter);
        Find<QToolButton>(panel, "btnExportKbk")->click();
        TKBKExcelExport::SetTemplateFolders({});
        TXMLExport::SetBaseFolder(QString());
    }

    TFraMainQuarterPanel panel;
    QStringList opened;
    bool desktopOpens = true;
};

TEST_F(QuarterPanel, ShowsTheQuarterSectionsWithKopeckExactFooterAndTrayText)
{
    QSignalSpy tray(&panel, &TFraMainQuarterPanel::OnNeedUpdateTray);
    panel.Update(quarter.quarter);

    // The sections were recounted before they were shown.
    const double totalFirst = Double("object", "total", first, "id_object");
    const double totalSecond = Double("object", "total", second, "id_object");
    // Totals are rounded per section: 1234.565 + 0.1 + 0.2 = 1234.865 gives 1234.87, and 0.335 +
    // 10.2 = 10.535 gives 10.54.
    EXPECT_DOUBLE_EQ(totalFirst, 1234.87);
    EXPECT_DOUBLE_EQ(totalSecond, 10.54);

    const DataGrid* grid = panel.Grid();
    // There are two rows because the second quarter's 71703000 section is left out. 71701000 is
    // first even though it was inserted after 71702000.
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(Cell(0, "oktmo"), QStringLiteral("71701000"));
    EXPECT_EQ(Cell(1, "oktmo"), QStringLiteral("71702000"));
    EXPECT_EQ(Cell(0, "kbk"), QStringLiteral("04811201010016000120"));
    EXPECT_EQ(Cell(0, "total"), QStringLiteral("1234,87"));
    EXPECT_EQ(Cell(0, "pay_transport"), QStringLiteral("1234,87"));
    EXPECT_EQ(Cell(1, "pdv"), QStringLiteral("0,00"));

    // The footer sums the shown totals, 1234.87 + 10.54 = 1245.41, with a comma as decimal
    // separator. Summing in long double and formatting with the same mask checks that the footer
    // is exact to the kopeck.
    const long double sum = static_cast<long double>(totalFirst) + totalSecond;
    EXPECT_EQ(grid->footerText(QStringLiteral("total")), TcDisplayFormat::Number(sum, QStringLiteral("0.00")));
    EXPECT_EQ(grid->footerText(QStringLiteral("total")), QStringLiteral("1245,41"));
    EXPECT_EQ(grid->footerText(QStringLiteral("sum_noprivelege")), QStringLiteral("1245,41"));
    // The kbk footer carries the label, and the oktmo footer stays empty.
    EXPECT_EQ(grid->footerText(QStringLiteral("kbk")), QStringLiteral("СУММА"));
    EXPECT_EQ(grid->footerText(QStringLiteral("oktmo")), QString());

    // Update emits the tray signal exactly once: the period text first, then an empty string.
    ASSERT_EQ(tray.size(), 1);
    EXPECT_EQ(tray[0].at(0).toString(), QStringLiteral("Отчет за 1 кв. 2016 г."));
    EXPECT_EQ(tray[0].at(1).toString(), QString());

    EXPECT_EQ(Find<QLineEdit>(panel, "txtPages")->text(), QStringLiteral("5"));
    EXPECT_EQ(Find<QLineEdit>(panel, "txtDirector")->text(), QStringLiteral("Сидоров П. П."));
    EXPECT_EQ(Find<QLineEdit>(panel, "txtDateDir")->text(), QStringLiteral("14.10.2016"));
    EXPECT_EQ(Find<QLineEdit>(panel, "txtGlBuh")->text(), QStringLiteral("Козлова А. О."));
    EXPECT_EQ(Find<QLineEdit>(panel, "txtDateGlBuh")->text(), QStringLiteral("15.10.2016"));
    EXPECT_TRUE(Find<QRadioButton>(panel, "rbCorrective")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(panel, "txtNumCorr")->text(), QStringLiteral("2"));
    EXPECT_TRUE(Find<QToolButton>(panel, "btnAddOktmo")->isEnabled());
    EXPECT_TRUE(Find<QToolButton>(panel, "btnEditQuarter")->isEnabled());

    // A primary report shows no number.
    TcDbHelper::Exec(QStringLiteral("update [quarter] set [perv_corr] = 0"));
    // With perv_corr at 0, the radio switches to primary and the number field is blank, even
    // though num_corr still holds 2.
    panel.Update(quarter.quarter);
    EXPECT_TRUE(Find<QRadioButton>(panel, "rbPrimary")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(panel, "txtNumCorr")->text(), QString());
}

TEST_F(QuarterPanel, GridHasTheColumnsOfTheFormAndLightBlueCells)
{
    panel.Update(quarter.quarter);
    const DataGrid* grid = panel.Grid();
    EXPECT_EQ(grid->objectName(), QStringLiteral("quarterGrid"));
    EXPECT_FALSE(grid->accessibleName().isEmpty());
    ASSERT_EQ(grid->columns().size(), 16);
    // The form's widths, which columns exceed only to show whole values and
    // title words.
    const int widths[] = {125, 70, 40, 40, 40, 40, 50, 40, 40, 40, 60, 60, 60, 60, 60, 60};
    // Declared widths must match the form exactly, while the rendered width may only grow beyond
    // them.
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(grid->columns()[c].width, widths[c]) << c;
        EXPECT_GE(grid->columnWidth(grid->columns()[c].field), widths[c]) << c;
    }
    const QFontMetrics cells(grid->view()->font());
    // The kbk column is wide enough for the whole 20-digit code in the cell font.
    EXPECT_GE(grid->columnWidth(QStringLiteral("kbk")),
              cells.horizontalAdvance(QStringLiteral("04811201010016000120")));
    // Titles join header levels with '|', which is why the header lays out three rows.
    EXPECT_EQ(grid->columns()[12].title, QStringLiteral("Суммы льгот и зачетов|На меро- приятия|040"));
    // Lines 031 to 037 as the form words them: emissions to air, discharges
    // to water, each above-limit payment "За" its excess.
    const char* payments[] = {
        "Плата за выбросы от стационарного объекта|В пред. ПДВ|031",
        "Плата за выбросы от стационарного объекта|В пред. ВСВ|032",
        "Плата за выбросы от стационарного объекта|За СЛВ|033",
        "Плата за выбросы от передв. объекта|034",
        "Плата за сбросы загрязняющих веществ|В пред. ПДС|035",
        "Плата за сбросы загрязняющих веществ|В пред. ВСС|036",
        "Плата за сбросы загрязняющих веществ|За СЛС|037",
    };
    // Columns 3 to 9 hold the seven payment lines in form order.
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(grid->columns()[3 + c].title, QString::fromUtf8(payments[c])) << c;
    EXPECT_EQ(grid->header()->Layout().RowCount(), 3);

    const QColor blue(209, 235, 255);
    // The background is checked on the first, a middle and the last column of both rows, and the
    // text stays black.
    for (int row = 0; row < 2; ++row)
        for (int column : {0, 7, 15})
            EXPECT_EQ(grid->model()->index(row, column).data(Qt::BackgroundRole).value<QColor>(), blue);
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
}

TEST_F(QuarterPanel, DoubleClickOnTheGridOnlyInforms)
{
    panel.Update(quarter.quarter);
    panel.show();
    // The double click lands inside the viewport. The panel only shows this one message and opens
    // no editor.
    QTest::mouseDClick(panel.Grid()->view()->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(messages->Texts(),
              QStringList{"В таблице раздела \"Квартал\" информация представлена только для просмотра. Для ввода "
                          "данных создайте раздел \"Территория\" (ОКТМО), для чего нажмите на кнопку \"Добавить "
                          "ОКТМО\""});
}

TEST_F(QuarterPanel, ForeignNaturalPersonHasNoAccountant)
{
    panel.Update(quarter.quarter);
    // Block height and field visibility follow the organisation type, and they change only on the
    // next Update.
    QWidget* block = Find<QWidget>(panel, "pnlQuarter");
    EXPECT_EQ(block->minimumHeight(), TFraMainQuarterPanel::kBlockHeight);
    EXPECT_EQ(Find<QLabel>(panel, "lblDirector")->text(), QStringLiteral("Руководитель организации:"));
    EXPECT_FALSE(Find<QLineEdit>(panel, "txtGlBuh")->isHidden());

    // The type "foreign" swaps the director label and hides each accountant widget, while the
    // director field stays visible.
    SetOrgType(QStringLiteral("foreign"));
    panel.Update(quarter.quarter);
    EXPECT_EQ(block->minimumHeight(), TFraMainQuarterPanel::kForeignBlockHeight);
    EXPECT_EQ(Find<QLabel>(panel, "lblDirector")->text(), QStringLiteral("ФИО иностранного физического лица:"));
    for (const char* name : {"txtGlBuh", "txtDateGlBuh", "lblGlBuh", "lblDateGlBuh"})
        EXPECT_TRUE(Find<QWidget>(panel, name)->isHidden()) << name;
    EXPECT_FALSE(Find<QLineEdit>(panel, "txtDirector")->isHidden());
}

// The workbook is opened, and the message says where it is.
TEST_F(QuarterPanel, ExportKbkWritesTheWorkbookAndSaysWhere)
{
    ExportKbk();
    ASSERT_EQ(opened.size(), 1);
    // The recorded path exists, lies under the export folder, and is the same path the message
    // names with native separators.
    EXPECT_TRUE(QFile::exists(opened[0]));
    EXPECT_TRUE(opened[0].startsWith(Path(QString())));
    EXPECT_TRUE(QFileInfo(opened[0]).fileName().startsWith("КБК ")) << opened[0].toStdString();
    EXPECT_EQ(messages->Texts(),
              QStringList{"Выгрузка отчета завершена.\nФайл: " + QDir::toNativeSeparators(opened[0])});
}

// Without an application for workbooks the user learns where the file is.
TEST_F(QuarterPanel, ExportKbkNamesTheWorkbookNothingOpens)
{
    // The opener answers false. The file is still written and one open is attempted, and the panel
    // turns the failure into a single warning that names the file.
    desktopOpens = false;
    ExportKbk();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(QFile::exists(opened[0]));
    const auto entries = messages->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].kind, TErMessageKind::Warning);
    EXPECT_EQ(entries[0].text, "Отчет сохранен в файле «" + QDir::toNativeSeparators(opened[0])
                                   + "», но открыть его не удалось: на компьютере не найдена программа для файлов "
                                     "этого типа. Откройте файл вручную.");
}

TEST_F(QuarterPanel, AddOktmoAddsTheSectionShowsItAndAsksForItsNode)
{
    panel.Update(quarter.quarter);
    panel.show();
    QSignalSpy added(&panel, &TFraMainQuarterPanel::OnNeedAddOktmoNode);
    QToolButton* add = Find<QToolButton>(panel, "btnAddOktmo");
    EXPECT_FALSE(add->isHidden());

    // Cancelled: nothing happens.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TFrmAddOktmo*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    add->click();
    // Cancelling emits nothing and adds no object. The 3 counts the fixture's sections in both
    // quarters.
    EXPECT_TRUE(added.isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("object")), 3);

    int selected = 0;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFrmAddOktmo*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->TakeOktmo(QStringLiteral("80701000"));
        dialog->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        // Selected is read after OK into a variable captured by reference, and it must equal the
        // id the signal carries.
        selected = dialog->Selected();
    });
    add->click();
    ASSERT_EQ(added.size(), 1);
    const int objectId = added.first().first().toInt();
    EXPECT_GT(objectId, 0);
    EXPECT_EQ(objectId, selected);
    // The new object belongs to the quarter the panel shows.
    EXPECT_EQ(TcDbHelper::ScalarInteger(QStringLiteral("id_quarter"),
                                        QStringLiteral("select [id_quarter] from [object] where [id_object] = ")
                                            + Num(objectId)),
              quarter.quarter);
    // The grid shows the new section among the quarter's, in code order.
    const QAbstractItemModel* model = panel.Grid()->view()->model();
    // 80701000 sorts after 71701000 and 71702000, so the new section is the third row, with its
    // code in column 1.
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->index(2, 1).data().toString(), QStringLiteral("80701000"));
    EXPECT_TRUE(messages->Texts().isEmpty());
}

TEST_F(QuarterPanel, DoubleClickOnAFieldOpensTheQuarterDialogAndSavingShowsTheChange)
{
    panel.Update(quarter.quarter);
    panel.show();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFrmEditQuarter*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        dialog->findChild<QLineEdit*>(QStringLiteral("txtDirector"))->setText(QStringLiteral("Новиков Н. Н."));
        dialog->findChild<QPushButton*>(QStringLiteral("btnSave"))->click();
    });
    // Double-clicking the director field opens the edit dialog, which the timer edits and saves.
    // The panel then shows the saved name without another Update from the test.
    QTest::mouseDClick(Find<QLineEdit>(panel, "txtDirector"), Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(Find<QLineEdit>(panel, "txtDirector")->text(), QStringLiteral("Новиков Н. Н."));
}

TEST_F(QuarterPanel, InitGridLogsEachStepAndOpensEverySection)
{
    // The file stamp "grid" names the log events-grid.log in the log folder, and the file is read
    // only after Finalize.
    TErLogger::Initialize(true);
    TErLogger::GetLogger()->SetFileStamp(QStringLiteral("grid"));
    TFraMainQuarterPanel fresh;
    fresh.InitGrid();
    TErLogger::Finalize();

    QFile file(QDir(TcLogWriter::Folder()).filePath(QStringLiteral("events-grid.log")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList events;
    // Lines end in CRLF. Each line's prefix up to "] " is stripped, leaving only the event text.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        events << line.mid(line.indexOf(QStringLiteral("] ")) + 2);
    // InitGrid logs exactly these six steps, in this order.
    EXPECT_EQ(events, QStringList({"Закрытие датасета", "Задаем SQL", "Открытие датасета", "Задание гриду DataSource",
                                   "Инициализация грида", "Готово"}));
    // Until the first Update the statement has no condition.
    EXPECT_EQ(fresh.Grid()->model()->rowCount(), 3);
    EXPECT_EQ(fresh.Grid()->columns().size(), 16);
}
