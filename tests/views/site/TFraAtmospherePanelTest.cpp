/*
 * Tests the atmosphere emissions view on a site of NV kind 1, through the grid as a user types and
 * clicks, and through the view's actions and buttons. AirRow puts rows in the database directly.
 * Each test then opens the view and checks stored values, what the grid and footer show, cell
 * colours, the signals sent to the main window, and the messages asked or shown. Questions are
 * answered by the fixture's messages backend with a scripted yes or no. Reference and edit dialogs
 * are answered by callbacks registered with PickerDriver before the action that opens them. Engine
 * failures are set up as temporary triggers.
 */
#include "views/site/TFraAtmospherePanel.h"

#include "catalog/TFrmAtmosphereData.h"
#include "platform/jet/JetDatabase.h"
#include "platform/widgets/TErMessageBoxes.h"
#include "platform/widgets/TFrmRecordMovingModal.h"
#include "support/EngineFault.h"
#include "support/PickerDriver.h"
#include "views/site/SiteViewFixture.h"
#include "views/site/TFrmEditAtmosphere.h"

#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

namespace {

// Classifier rows of the generated reference: nitrogen dioxide and
// suspended matter with the rates of 2026.
constexpr int kNitrogenDioxide = 2026001;
constexpr int kSuspended = 2026014;
const QString kNitrogenDioxideName = QStringLiteral("Азота диоксид (двуокись азота; пероксид азота)");

class TFraAtmospherePanelTest : public SiteViewFixture<TFraAtmospherePanel>
{
protected:
    TFraAtmospherePanelTest() : SiteViewFixture(1) {}

    // A row with simple norms and every coefficient 1, so the payments are
    // the parts times the norms (above the limit times 5).
    int AirRow(const QString& name, int ordering, const QString& normPdv = QStringLiteral("100"),
               const QString& normVsv = QStringLiteral("500"), bool gas = false)
    {
        // Every row points at the nitrogen dioxide classifier entry whatever its name. factor_norm
        // 5 is the multiplier applied above the limit, and a gas row stores its flag as -1.
        return AddRow("atmosphere", site,
                      {"name", "code", "unit_measure", "norm_pay_pdv", "norm_pay_vsv", "factor_norm", "factor_ecol",
                       "addit_factor2", "addit_factor12", "factor_infl", "year_v", "ust_pdv", "ust_vsv",
                       "fact_emmision", "ordering", "id_substance", "is_associated_gas"},
                      {TcSqlLiteral::Text(name), "301", "\"тонна\"", normPdv, normVsv, "5", "1", "1", "1", "1", "2026",
                       "0", "0", "0", Num(ordering), Num(kNitrogenDioxide), gas ? "-1" : "0"});
    }

    // A missing row reads as 0, since an invalid QVariant converts to 0.
    double Air(const char* column, int id) const
    {
        return Stored(QStringLiteral("atmosphere"), QLatin1String(column), id).toDouble();
    }

    // From now on the engine refuses a new row of the site once it has one,
    // as a full disk would in the middle of an operation.
    QString RefuseASecondRow() const
    {
        // The trigger's name is returned so the test can drop it later. In the fill test the
        // site's rows are deleted first, so the first new row passes with a count of 0 and the
        // second is refused.
        return EngineFault::Create(EngineFault::NextName(), QStringLiteral("atmosphere"), QStringLiteral("INSERT"),
                                   "(SELECT count(*) FROM main.atmosphere WHERE id_prom = " + Num(site.prom)
                                       + ") >= 1");
    }
};

} // namespace

TEST_F(TFraAtmospherePanelTest, ShowsTheSiteWithItsColumnsColoursAndStatus)
{
    TcDbHelper::Exec("update [prom] set [name] = \"Котельная\", [address] = \"ул. Мира, 1\" where [id] = "
                     + Num(site.prom));
    AirRow("Пыль", 1);
    panel = std::make_unique<TFraAtmospherePanel>();
    // The spy is attached before Initialize so the first tray update is counted; exactly one
    // arrives for the whole build.
    QSignalSpy tray(panel.get(), &TFraAtmospherePanel::OnNeedUpdateTray);
    panel->Initialize();
    panel->Update(site.prom);
    panel->show();

    EXPECT_EQ(panel->objectName(), "TFraAtmospherePanel");
    EXPECT_EQ(Child<QLabel>(*panel, "lblCaption")->text(),
              "Раздел 1. Выбросы загрязняющих веществ в атмосферный воздух стационарными объектами");
    EXPECT_EQ(Child<QLineEdit>(*panel, "edtName")->text(), "Котельная");
    EXPECT_EQ(Child<QLineEdit>(*panel, "edtName")->toolTip(), "Наименование производственной территории");
    EXPECT_EQ(Child<QLineEdit>(*panel, "edtAddress")->text(), "ул. Мира, 1");
    EXPECT_EQ(Grid()->objectName(), "atmosphereGrid");
    ASSERT_EQ(tray.count(), 1);
    EXPECT_EQ(tray.at(0).at(0).toString(), "Отчет за 1 кв. 2026 г.");
    EXPECT_EQ(tray.at(0).at(1).toString(), "ОКТМО: 71701000");

    const QStringList visible{"code",          "name",        "unit_measure", "ust_pdv",       "ust_vsv",
                              "fact_emmision", "incl_pdv",    "incl_vsv",     "incl_slv",      "norm_pay_pdv",
                              "norm_pay_vsv",  "factor_norm", "factor_ecol",  "addit_factor2", "addit_factor12",
                              "factor_infl",   "factor_gas",  "pay_pdv",      "pay_vsv",       "pay_slv",
                              "total"};
    const QList<GridColumn>& columns = Grid()->columns();
    // Twenty-one visible columns are followed by eleven hidden ones, and only ust_pdv, ust_vsv,
    // fact_emmision and factor_gas (indices 3, 4, 5 and 16) are editable.
    ASSERT_EQ(columns.size(), visible.size() + 11);
    for (int c = 0; c < visible.size(); ++c) {
        EXPECT_EQ(columns[c].field, visible[c]);
        EXPECT_TRUE(columns[c].visible);
        const bool editable = c == 3 || c == 4 || c == 5 || c == 16;
        EXPECT_EQ(!columns[c].readOnly, editable) << c;
    }
    EXPECT_EQ(columns[16].title, "Коэф. ПНГ|K");
    EXPECT_EQ(columns[16].pickList, (QStringList{"1", "4,5", "6", "12", "25", "120"}));
    EXPECT_EQ(columns[20].displayFormat, "0.00");
    for (int c = visible.size(); c < columns.size(); ++c)
        EXPECT_FALSE(columns[c].visible) << columns[c].field.toStdString();
    EXPECT_EQ(Grid()->footerText("name"), "СУММА:");

    const auto colour = [&](const char* field, bool current) {
        const QModelIndex cell = Grid()->model()->index(0, ColumnOf(QLatin1String(field)));
        Q_UNUSED(current);
        return cell.data(Qt::BackgroundRole).value<QColor>().name();
    };
    // The only row is current.
    EXPECT_EQ(colour("fact_emmision", true), "#e6e6e6");
    EXPECT_EQ(colour("ust_pdv", true), "#b6e6a3");
    EXPECT_EQ(colour("code", true), "#e4e58f");
    EXPECT_EQ(colour("factor_gas", true), "#b8d2e6");
    EXPECT_EQ(colour("total", true), "#b8d2e6");
    EXPECT_FALSE(Child<QWidget>(*panel, "pnlCert2")->isVisible());
    // Without a permit the first line's date and number are tinted.
    const auto base = [&](const char* field) {
        return Child<QLineEdit>(*panel, field)->palette().color(QPalette::Base).name();
    };
    EXPECT_EQ(base("edtCertDate1"), "#dfe9f5");
    EXPECT_EQ(base("edtCertNumber1"), "#dfe9f5");
    EXPECT_EQ(base("edtName"), "#fdfea8");
    // An empty permit bound to the site is enough, after Update, to lift the tint and fill the
    // period line from its start and end dates.
    Permit("atmosphere_cert", {});
    panel->Update(site.prom);
    EXPECT_NE(base("edtCertDate1"), "#dfe9f5");
    EXPECT_EQ(Child<QLineEdit>(*panel, "edtCertPeriod1")->text(), "С 01.01.2026 по 31.12.2026");
}

// Typing a permitted and an actual amount with a comma: Tab and Enter store
// them, the row's payments and the footer follow; Esc takes an edit back;
// leaving the grid stores the pending one.
TEST_F(TFraAtmospherePanelTest, TypingStoresAndRecomputesTheRow)
{
    const int id = AirRow("Пыль", 1);
    Open();
    // Worked through: ust_pdv 1.5 and fact_emmision 2.5 with ust_vsv 0 give incl_pdv 1.5 and
    // incl_slv 1.0. So pay_pdv = 1.5 × 100 = 150 and pay_slv = 1.0 × 500 × 5 = 2500, a total of
    // 2650. Tab moves the cursor on to ust_vsv.
    GoTo(0, "ust_pdv");
    QTest::keyClick(TypeIntoCell("1,5"), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(Air("ust_pdv", id), 1.5);
    EXPECT_EQ(Grid()->currentField(), "ust_vsv");

    GoTo(0, "fact_emmision");
    QTest::keyClick(TypeIntoCell("2,5"), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Air("fact_emmision", id), 2.5);
    EXPECT_DOUBLE_EQ(Air("incl_pdv", id), 1.5);
    EXPECT_DOUBLE_EQ(Air("incl_slv", id), 1.0);
    EXPECT_DOUBLE_EQ(Air("pay_pdv", id), 150.0);
    EXPECT_DOUBLE_EQ(Air("pay_slv", id), 2500.0);
    EXPECT_DOUBLE_EQ(Air("total", id), 2650.0);
    EXPECT_EQ(Shown(0, "total"), "2650,00");
    EXPECT_EQ(Grid()->footerText("total"), "2650,00");
    EXPECT_EQ(Grid()->footerText("fact_emmision"), "2,5");

    GoTo(0, "ust_vsv");
    // Escape drops the typed 9: nothing is stored and the data set is back in Browse, so no edit
    // is left pending.
    QTest::keyClick(TypeIntoCell("9"), Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(Air("ust_vsv", id), 0.0);
    EXPECT_EQ(Shown(0, "ust_vsv"), "0");
    EXPECT_EQ(Rows()->GetState(), DataSet::State::Browse);

    GoTo(0, "ust_vsv");
    // The edit is left open and committed only by focus leaving the grid. With ust_vsv 0.5, 0.5 of
    // the 2.5 moves from the excess to incl_vsv: 150 + 0.5 × 500 + 0.5 × 500 × 5 = 1650.
    TypeIntoCell("0,5");
    Child<QLineEdit>(*panel, "edtName")->setFocus();
    EXPECT_DOUBLE_EQ(Air("ust_vsv", id), 0.5);
    EXPECT_DOUBLE_EQ(Air("incl_vsv", id), 0.5);
    EXPECT_DOUBLE_EQ(Air("total", id), 150.0 + 250.0 + 0.5 * 500 * 5);
    EXPECT_EQ(Grid()->footerText("total"), "1650,00");
}

TEST_F(TFraAtmospherePanelTest, AmountsAreCleanedBeforeTheyAreStored)
{
    // Each case commits with Return. Doubled separators collapse, a negative becomes 0 with no
    // message, 800000 passes, and 1000000 is warned about and zeroed.
    const int id = AirRow("Пыль", 1, "1000", "10");
    Open();
    const struct
    {
        const char* field;
        const char* typed;
        double stored;
        bool warned;
    } cases[] = {
        {"ust_pdv", "1..5", 1.5, false},         {"ust_vsv", "2,,,,5", 2.5, false},
        {"ust_pdv", "-3", 0.0, false},           {"fact_emmision", "800000", 800000.0, false},
        {"fact_emmision", "1000000", 0.0, true},
    };
    for (const auto& test : cases) {
        messages->Clear();
        GoTo(0, QLatin1String(test.field));
        QTest::keyClick(TypeIntoCell(QLatin1String(test.typed)), Qt::Key_Return);
        EXPECT_DOUBLE_EQ(Air(test.field, id), test.stored) << test.typed;
        EXPECT_EQ(Texts().size(), test.warned ? 1 : 0) << test.typed;
    }
    EXPECT_EQ(Texts(), QStringList("Введенное вами значение 1000000 слишком велико для расчета. Значение поля будет "
                                   "обнулено."));
    // An emptied cell is stored as 0.
    GoTo(0, "ust_vsv");
    // F2 opens the editor on the existing text so it can be emptied; the stored value must be a
    // real 0, not a missing value.
    QTest::keyClick(Grid()->view(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->clear();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(Stored("atmosphere", "ust_vsv", id).isValid());
    EXPECT_DOUBLE_EQ(Air("ust_vsv", id), 0.0);
}

// A negative amount is stored as 0, and the main window's status line names
// the column, so the change is not made unseen.
TEST_F(TFraAtmospherePanelTest, ClearedNegativeAmountsAreToldInTheStatusLine)
{
    const int id = AirRow("Пыль", 1);
    Open();
    QMainWindow window;
    // The main window holds the panel as its central widget only to provide a status bar. The
    // guard takes the panel back before the window is destroyed, so the unique_ptr stays its only
    // owner.
    window.setCentralWidget(panel.get());
    const auto release = qScopeGuard([&window] { window.takeCentralWidget(); });
    window.show();
    const QStatusBar* status = window.statusBar();

    GoTo(0, "ust_vsv");
    QTest::keyClick(TypeIntoCell("-2"), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Air("ust_vsv", id), 0.0);
    // ust_vsv is grid column index 4 and is named in the message as column 5, so columns are
    // counted from 1 there.
    EXPECT_EQ(status->currentMessage(), "Отрицательное значение заменено на 0: «Установл. ВСВ» (столбец 5).");

    // Cleared so that the empty message afterwards shows a valid entry adds no notice.
    window.statusBar()->clearMessage();
    GoTo(0, "fact_emmision");
    QTest::keyClick(TypeIntoCell("7"), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Air("fact_emmision", id), 7.0);
    EXPECT_EQ(status->currentMessage(), "");
}

TEST_F(TFraAtmospherePanelTest, AssociatedGasCoefficientOnlyInGasRows)
{
    const int plain = AirRow("Пыль", 1);
    const int gas = AirRow("Метан", 2, "100", "500", true);
    Open();
    const auto editable = [&](int row) {
        return bool(Grid()->model()->flags(Grid()->model()->index(row, ColumnOf("factor_gas"))) & Qt::ItemIsEditable);
    };
    EXPECT_FALSE(editable(0));
    EXPECT_TRUE(editable(1));
    EXPECT_EQ(Grid()->model()->index(1, ColumnOf("factor_gas")).data(Qt::BackgroundRole).value<QColor>().name(),
              "#fdfea8");

    GoTo(1, "factor_gas");
    QTest::keyClick(TypeIntoCell("7"), Qt::Key_Return);
    // 7 is not in the list, so a warning is given and the value stays at 1; 4,5 is then taken with
    // no further message.
    EXPECT_EQ(Texts(), QStringList("Введенное Вами значение коэффициента ПНГ некорректно."));
    EXPECT_DOUBLE_EQ(Air("factor_gas", gas), 1.0);
    GoTo(1, "factor_gas");
    QTest::keyClick(TypeIntoCell("4,5"), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Air("factor_gas", gas), 4.5);
    EXPECT_EQ(Texts().size(), 1);

    // The check itself: any value outside a gas row becomes 1.
    Rows()->SetCurrentRow(0);
    // Writing through the model bypasses the editor: setData reports failure and the plain row
    // keeps 1.
    EXPECT_FALSE(Grid()->model()->setData(Grid()->model()->index(0, ColumnOf("factor_gas")), "25"));
    EXPECT_DOUBLE_EQ(Air("factor_gas", plain), 1.0);
    EXPECT_TRUE(TFraAtmospherePanel::IsGasFactor(120));
    EXPECT_FALSE(TFraAtmospherePanel::IsGasFactor(7));
}

TEST_F(TFraAtmospherePanelTest, SubstancesAreAddedChangedAndRemovedThroughTheReference)
{
    Open();
    EXPECT_FALSE(Child<QToolButton>(*panel, "btnRemoveSubstance")->isEnabled());

    // A double-click on the empty grid adds.
    PickerDriver::WhenPicker<TFrmAtmosphereData>([](TFrmAtmosphereData* picker) {
        ASSERT_TRUE(picker->Locate(kNitrogenDioxide));
        Child<QPushButton>(*picker, "btnSelect")->click();
    });
    // The picker callback is registered before the double-click that opens it. The added row's
    // ordering equals its new id, and norm_pay_pdv comes from the reference (219).
    DoubleClickCell(-1, "name");
    ASSERT_EQ(RowCount("atmosphere"), 1);
    const int id = Rows()->FieldByName("id").AsInteger();
    EXPECT_EQ(Stored("atmosphere", "name", id).toString(), kNitrogenDioxideName);
    EXPECT_EQ(Stored("atmosphere", "ordering", id).toInt(), id);
    EXPECT_DOUBLE_EQ(Air("norm_pay_pdv", id), 219.0);
    EXPECT_TRUE(Child<QToolButton>(*panel, "btnRemoveSubstance")->isEnabled());

    // "Добавить вещество" with the same substance warns and adds it again.
    TcLocalConfig::SetVal("check_duplicate_substance", "1");
    PickerDriver::WhenPicker<TFrmAtmosphereData>([](TFrmAtmosphereData* picker) {
        ASSERT_TRUE(picker->Locate(kNitrogenDioxide));
        Child<QPushButton>(*picker, "btnSelect")->click();
    });
    Press("btnAddSubstance");
    EXPECT_EQ(RowCount("atmosphere"), 2);

    // A double-click on the code opens the reference on the row's substance.
    int shownOn = 0;
    // The callback records which substance the reference is positioned on when it opens, then
    // picks suspended matter, whose code the row takes.
    PickerDriver::WhenPicker<TFrmAtmosphereData>([&shownOn](TFrmAtmosphereData* picker) {
        shownOn = Child<DataGrid>(*picker, "normsGrid")->dataSet()->FieldByName("id").AsInteger();
        ASSERT_TRUE(picker->Locate(kSuspended));
        Child<QPushButton>(*picker, "btnSelect")->click();
    });
    DoubleClickCell(0, "code");
    EXPECT_EQ(shownOn, kNitrogenDioxide);
    EXPECT_EQ(Stored("atmosphere", "id_substance", id).toInt(), kSuspended);
    EXPECT_EQ(Stored("atmosphere", "code", id).toInt(), 2902);

    // Cancelled on the name column: nothing changes.
    PickerDriver::Cancel();
    DoubleClickCell(0, "name");
    EXPECT_EQ(Stored("atmosphere", "id_substance", id).toInt(), kSuspended);

    // Answered No, the row stays. With Yes, two presses remove both rows, so three questions are
    // asked in all and the button is disabled on the empty grid.
    messages->SetYesNoAnswer(TErMessage::mrNo);
    Press("btnRemoveSubstance");
    EXPECT_EQ(RowCount("atmosphere"), 2);
    messages->SetYesNoAnswer(TErMessage::mrYes);
    GoTo(0, "name");
    Press("btnRemoveSubstance");
    Press("btnRemoveSubstance");
    EXPECT_EQ(RowCount("atmosphere"), 0);
    EXPECT_EQ(Texts().count("Удалить вещество?"), 3);
    EXPECT_FALSE(Child<QToolButton>(*panel, "btnRemoveSubstance")->isEnabled());
}

// The real question box: Enter, a reflex after choosing the command, answers
// "Нет" and the row stays in the database.
TEST_F(TFraAtmospherePanelTest, EnterOnTheRemovalQuestionKeepsTheRow)
{
    AirRow("Пыль", 1);
    panel = std::make_unique<TFraAtmospherePanel>();
    panel->Initialize();
    panel->Update(site.prom);
    panel->show();
    // Real message boxes replace the scripted backend here, so the box's own answer to Enter is
    // what is tested.
    TErMessage::SetBackend(std::make_shared<TErMessageBoxes>());

    QString asked;
    WhenModal([&asked](QWidget* box) {
        asked = static_cast<QMessageBox*>(box)->text();
        // Return goes to the box's focus widget, or to the box itself when nothing in it has
        // focus.
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    });
    Press("btnRemoveSubstance");

    EXPECT_EQ(asked, "Удалить вещество?");
    EXPECT_EQ(RowCount("atmosphere"), 1);
}

TEST_F(TFraAtmospherePanelTest, DoubleClicksOnCoefficientsAndPermitsAskTheMainWindow)
{
    AirRow("Пыль", 1);
    Open();
    QSignalSpy factors(panel.get(), &TFraAtmospherePanel::OnNeedChangeFactors);
    QSignalSpy permits(panel.get(), &TFraAtmospherePanel::OnNeedChangeCert);
    // The three extra coefficients ask the main window to change factors and factor_infl does not,
    // hence a count of 3 from four double-clicks.
    for (const char* field : {"factor_ecol", "addit_factor2", "addit_factor12"})
        DoubleClickCell(0, QLatin1String(field));
    DoubleClickCell(0, "factor_infl");
    EXPECT_EQ(factors.count(), 3);
    // Six double-clicks, on the permit line boxes, the first line's panel and its label, each ask
    // for the permits, edtCertDate2 on the second line included.
    for (const char* field : {"edtCertDate1", "edtCertNumber1", "edtCertPeriod1", "edtCertDate2"}) {
        auto* box = Child<QLineEdit>(*panel, field);
        QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    }
    QTest::mouseDClick(Child<QWidget>(*panel, "pnlCert1"), Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseDClick(Child<QLabel>(*panel, "lblCert1"), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(permits.count(), 6);
}

TEST_F(TFraAtmospherePanelTest, ActionsClearZeroAndFillFromPermits)
{
    const int first = AirRow("Пыль", 1);
    AirRow("Сажа", 2);
    // Both rows get amounts and payments so the zeroing has something to clear.
    TcDbHelper::Exec("update [atmosphere] set [ust_pdv] = 3, [fact_emmision] = 4, [pay_pdv] = 5, [total] = 5");
    Open();

    messages->SetYesNoAnswer(TErMessage::mrYes);
    Trigger("actZeroValues");
    EXPECT_EQ(Texts().last(), "Обнулить все значения?");
    for (const char* column : {"ust_pdv", "fact_emmision", "pay_pdv", "total"})
        EXPECT_DOUBLE_EQ(Air(column, first), 0.0) << column;
    // Norms survive the zeroing; only amounts and payments are cleared.
    EXPECT_DOUBLE_EQ(Air("norm_pay_pdv", first), 100.0);
    EXPECT_EQ(Grid()->footerText("total"), "0,00");

    // No permits, then a permit without substances: the rows stay.
    messages->Clear();
    // The first fill runs before any permit exists and the second with an empty one; each gives
    // its message and changes no row.
    Trigger("actFillByCerts");
    const int cert = Permit("atmosphere_cert", {});
    Trigger("actFillByCerts");
    EXPECT_EQ(Texts(), (QStringList{"Для текущей промплощадки отсутствуют разрешения",
                                    "Установленные разрешения не содержат ни одного вещества"}));
    EXPECT_EQ(RowCount("atmosphere"), 2);

    // Two permits list nitrogen dioxide; one more outside the quarter adds nothing.
    Insert("atmosphere_cert", "id", {"id_cert", "name", "code", "pdv", "vsv"},
           {Num(cert), TcSqlLiteral::Text(kNitrogenDioxideName), "\"301\"", "365", "730"});
    Permit("atmosphere_cert", {{"\"301\"", kNitrogenDioxideName}, {"\"2902\"", "Взвешенные вещества"}}, 90, "2-П");
    // A quarter overlap of 0 days leaves this permit out of the fill.
    Permit("atmosphere_cert", {{"\"0123\"", "Железо"}}, 0, "3-П");
    messages->Clear();
    // Existing rows are asked about first, and No keeps them unchanged.
    messages->SetYesNoAnswer(TErMessage::mrNo);
    Trigger("actFillByCerts");
    EXPECT_EQ(Texts(), QStringList("Промплощадка уже содержит вещества. Они будут удалены. Продолжить?"));
    EXPECT_EQ(RowCount("atmosphere"), 2);
    messages->SetYesNoAnswer(TErMessage::mrYes);
    Trigger("actFillByCerts");
    // The view is enabled again once the fill is done.
    EXPECT_TRUE(panel->isEnabled());
    ASSERT_EQ(RowCount("atmosphere"), 2);
    EXPECT_EQ(Rows()->RecordCount(), 2);
    EXPECT_EQ(Shown(0, "code"), "301");
    EXPECT_EQ(Shown(1, "code"), "2902");
    // Two permits of 365 a year over 90 days of 365.
    Rows()->First();
    // Both permits list nitrogen dioxide at 365 a year, with 90 days of 365 in the quarter: 2 ×
    // 365 × 90 / 365 = 180.
    EXPECT_NEAR(Rows()->FieldByName("ust_pdv").AsDouble(), 180.0, 1e-9);
    EXPECT_NE(Grid()->footerText("total"), "0,00");
    // The first permit's number fills line one, and a second permit makes the second line visible.
    EXPECT_EQ(Child<QLineEdit>(*panel, "edtCertNumber1")->text(), "1-П");
    EXPECT_TRUE(Child<QWidget>(*panel, "pnlCert2")->isVisible());

    messages->Clear();
    messages->SetYesNoAnswer(TErMessage::mrNo);
    Trigger("actRemoveAll");
    EXPECT_EQ(RowCount("atmosphere"), 2);
    messages->SetYesNoAnswer(TErMessage::mrYes);
    Trigger("actRemoveAll");
    EXPECT_EQ(Texts(), (QStringList{"Удалить все вещества промплощадки?", "Удалить все вещества промплощадки?"}));
    EXPECT_EQ(RowCount("atmosphere"), 0);
    EXPECT_EQ(Rows()->RecordCount(), 0);
    EXPECT_FALSE(Child<QToolButton>(*panel, "btnRemoveSubstance")->isEnabled());
}

// The engine refuses the second row of the fill: the error reaches the
// caller, the site keeps its rows, and the view is usable and shows them.
TEST_F(TFraAtmospherePanelTest, AFillThatFailsKeepsTheRowsAndTheViewUsable)
{
    const int first = AirRow("Пыль", 1);
    AirRow("Сажа", 2);
    Permit("atmosphere_cert", {{"\"301\"", kNitrogenDioxideName}, {"\"2902\"", "Взвешенные вещества"}});
    Open();
    messages->SetYesNoAnswer(TErMessage::mrYes);
    const QString fault = RefuseASecondRow();
    // The fault is armed after Open so the view loads its two rows first; the fill's exception
    // reaches the test through trigger.
    EXPECT_ANY_THROW(Trigger("actFillByCerts"));
    EXPECT_EQ(RowCount("atmosphere"), 2);
    EXPECT_EQ(Stored("atmosphere", "name", first).toString(), "Пыль");
    EXPECT_TRUE(panel->isEnabled());
    // No wait window may be left showing after the failure.
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->objectName() == "TFrmWait" && widget->isVisible());
    ASSERT_EQ(Rows()->RecordCount(), 2);
    EXPECT_EQ(Shown(0, "name"), "Пыль");
    EXPECT_EQ(Shown(1, "name"), "Сажа");
    EXPECT_TRUE(Child<QToolButton>(*panel, "btnRemoveSubstance")->isEnabled());
    // The trigger is dropped so that it refuses no inserts after this test.
    EngineFault::Run("DROP TRIGGER temp." + fault);
}

TEST_F(TFraAtmospherePanelTest, RemovingTheSiteRemovesItsRowsAndTellsTheTree)
{
    AirRow("Пыль", 1);
    Open();
    QSignalSpy removed(panel.get(), &TFraAtmospherePanel::OnNeedRemovePromNode);
    messages->SetYesNoAnswer(TErMessage::mrNo);
    // No leaves the tree untouched. Yes sends the site's id, and then the site and its atmosphere
    // rows are gone from the database.
    Trigger("actRemoveProm");
    EXPECT_EQ(removed.count(), 0);
    messages->SetYesNoAnswer(TErMessage::mrYes);
    Trigger("actRemoveProm");
    EXPECT_EQ(Texts(), (QStringList{"Удалить промплощадку?", "Удалить промплощадку?"}));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toInt(), site.prom);
    EXPECT_EQ(TcDbHelper::Count("prom", "where [id] = " + Num(site.prom)), 0);
    EXPECT_EQ(RowCount("atmosphere"), 0);
    // The removal question is asked as a yes/no warning.
    EXPECT_EQ(messages->Entries().back().kind, TErMessageKind::YesNoWarning);
}

TEST_F(TFraAtmospherePanelTest, EditingTheSiteRefreshesTheHeaderAndTheNode)
{
    Open();
    QSignalSpy updated(panel.get(), &TFraAtmospherePanel::OnNeedUpdatePromNode);
    PickerDriver::WhenPicker<TFrmEditAtmosphere>([](TFrmEditAtmosphere* dialog) {
        Type(Child<QLineEdit>(*dialog, "edtName"), "Котельная 2");
        Child<QPushButton>(*dialog, "btnSave")->click();
    });
    // A double-click on the address opens the site's edit dialog; saving sends one node update
    // with the site's id and refreshes the name in the header.
    QTest::mouseDClick(Child<QLineEdit>(*panel, "edtAddress"), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.at(0).at(0).toInt(), site.prom);
    EXPECT_EQ(Child<QLineEdit>(*panel, "edtName")->text(), "Котельная 2");

    // Cancelled from "...": the node is read again all the same.
    PickerDriver::Cancel();
    Press("btnEditProm");
    EXPECT_EQ(updated.count(), 2);
}

// Row 2 of 5 dragged to position 4: rows 3 and 4 move up, the values of
// [ordering] stay the same set; the explanation comes on the first drag only.
TEST_F(TFraAtmospherePanelTest, DraggedRowsKeepTheirOrderInTheDatabase)
{
    // 0 lets the explanation window appear on the first drag; answering it turns the silent flag
    // on for later drags.
    TcLocalConfig::SetVal("grids_record_moving_silent", "0");
    QList<int> ids;
    for (int i = 1; i <= 5; ++i)
        ids << AirRow("Вещество " + Num(i), i * 10);
    Open();
    ASSERT_TRUE(Grid()->isRowDragEnabled());
    QHeaderView* numbers = Grid()->view()->verticalHeader();
    const auto center = [numbers](int row) {
        return QPoint(numbers->width() / 2, numbers->sectionViewportPosition(row) + numbers->sectionSize(row) / 2);
    };
    const auto drag = [&](int from, int to) {
        // A press, a small move to start the drag, then a move to the target with the left button
        // held, sent as a hand-built event, and a release there.
        QTest::mousePress(numbers->viewport(), Qt::LeftButton, {}, center(from));
        QTest::mouseMove(numbers->viewport(), center(from) + QPoint(0, 4));
        QMouseEvent move(QEvent::MouseMove, center(to), numbers->viewport()->mapToGlobal(center(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(numbers->viewport(), &move);
        QTest::mouseRelease(numbers->viewport(), Qt::LeftButton, {}, center(to));
    };
    int explained = 0;
    PickerDriver::WhenPicker<TFrmRecordMovingModal>([&explained](TFrmRecordMovingModal* modal) {
        ++explained;
        Child<QPushButton>(*modal, "btnOk")->click();
    });
    drag(1, 3);
    EXPECT_EQ(explained, 1);
    EXPECT_EQ(TcLocalConfig::GetVal("grids_record_moving_silent"), "1");
    const auto ordering = [&](int index) { return Stored("atmosphere", "ordering", ids[index]).toInt(); };
    // Trace: ordering was 10 to 50. Row 2 (id index 1) lands at position 4 and takes 40, while
    // rows 3 and 4 move up and take 20 and 30, so the set of values is unchanged.
    EXPECT_EQ((QList<int>{ordering(0), ordering(1), ordering(2), ordering(3), ordering(4)}),
              (QList<int>{10, 40, 20, 30, 50}));
    EXPECT_EQ(Shown(3, "name"), "Вещество 2");
    // The cursor follows the dragged row to its new position.
    EXPECT_EQ(Grid()->currentRow(), 3);

    drag(3, 1); // silent now: no window
    // Dragging back restores the original 10 to 50.
    EXPECT_EQ((QList<int>{ordering(0), ordering(1), ordering(2), ordering(3), ordering(4)}),
              (QList<int>{10, 20, 30, 40, 50}));

    // Forbidden in the settings: no dragging.
    TcLocalConfig::SetVal("allow_record_moving", "0");
    // The setting is read on Update, which turns row dragging off in the grid.
    panel->Update(site.prom);
    EXPECT_FALSE(Grid()->isRowDragEnabled());
    drag(0, 2);
    EXPECT_EQ(ordering(0), 10);
}

// The same typed texts under the Russian and the C number format: either
// separator is taken, doubled ones collapse, a negative or emptied amount is
// stored as 0, an exponent is a number, letters are refused with a warning.
TEST_F(TFraAtmospherePanelTest, TypedTextsAreStoredAlikeUnderEitherNumberFormat)
{
    const int id = AirRow("Пыль", 1);
    Open();
    const struct
    {
        const char* typed;
        double stored;
        bool warned;
    } cases[] = {{"1..5", 1.5, false}, {"1,,5", 1.5, false},   {"-3", 0.0, false},
                 {"", 0.0, false},     {"1e3", 1000.0, false}, {"abc", 7.0, true}};
    // LocaleScope switches the default locale for the loop body. Each case first resets ust_pdv to
    // 7 and reloads, so a refused text shows as the 7 that is kept.
    for (const QLocale& locale : {LocaleScope::Russian(), QLocale::c()}) {
        LocaleScope scope(locale);
        for (const auto& test : cases) {
            const std::string label = locale.name().toStdString() + " \"" + test.typed + '"';
            TcDbHelper::Exec("update [atmosphere] set [ust_pdv] = 7 where [id] = " + Num(id));
            panel->Update(site.prom);
            messages->Clear();
            GoTo(0, "ust_pdv");
            QWidget* editor = nullptr;
            // An empty text cannot go through TypeIntoCell, which needs a first key, so the editor
            // is opened with F2 and emptied with Ctrl+A and Backspace.
            if (*test.typed) {
                editor = TypeIntoCell(QLatin1String(test.typed));
            } else {
                QTest::keyClick(Grid()->view(), Qt::Key_F2);
                editor = QApplication::focusWidget();
                QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(editor, Qt::Key_Backspace);
            }
            ASSERT_NE(editor, nullptr) << label;
            QTest::keyClick(editor, Qt::Key_Return);
            EXPECT_DOUBLE_EQ(Air("ust_pdv", id), test.stored) << label;
            EXPECT_EQ(Texts().size(), test.warned ? 1 : 0) << label;
            // Every case, refused or not, must leave the data set in Browse with no pending edit.
            EXPECT_EQ(Rows()->GetState(), DataSet::State::Browse) << label;
        }
    }
}

// Each value of the drop-down list is taken in an associated-gas row, typed
// as the list shows it, and the payment follows it; any other value is
// refused and the previous one stays.
TEST_F(TFraAtmospherePanelTest, EveryListedAssociatedGasValueIsTakenAndNoOther)
{
    const int gas = AirRow("Метан", 1, "100", "500", true);
    // Starting at 120, with ust_pdv and fact_emmision 1 and all other coefficients 1, pay_pdv is
    // 100 × factor_gas, so 4,5 gives 450.
    TcDbHelper::Exec("update [atmosphere] set [ust_pdv] = 1, [fact_emmision] = 1, [factor_gas] = 120 where [id] = "
                     + Num(gas));
    Open();
    for (const char* typed : {"1", "4,5", "6", "12", "25", "120"}) {
        GoTo(0, "factor_gas");
        QTest::keyClick(TypeIntoCell(QLatin1String(typed)), Qt::Key_Return);
        // Parsed with the default locale, as typed.
        const double value = QLocale().toDouble(QLatin1String(typed));
        EXPECT_DOUBLE_EQ(Air("factor_gas", gas), value) << typed;
        EXPECT_DOUBLE_EQ(Air("pay_pdv", gas), 100.0 * value) << typed;
    }
    EXPECT_TRUE(Texts().isEmpty());
    // Values outside the list, a dot decimal included, are refused: the stored and shown value
    // stays 120 and three warnings are given.
    for (const char* typed : {"7", "4.6", "x"}) {
        GoTo(0, "factor_gas");
        QTest::keyClick(TypeIntoCell(QLatin1String(typed)), Qt::Key_Return);
        EXPECT_DOUBLE_EQ(Air("factor_gas", gas), 120.0) << typed;
        EXPECT_EQ(Shown(0, "factor_gas"), "120") << typed;
    }
    EXPECT_EQ(Texts(), QStringList(3, "Введенное Вами значение коэффициента ПНГ некорректно."));
    EXPECT_EQ(messages->Entries().back().kind, TErMessageKind::Warning);
}

// "Добавить вещество", a part of the name typed into the name's filter box
// and "Выбрать": the row is added with the colours of what is chosen, what
// is typed and what is computed.
TEST_F(TFraAtmospherePanelTest, ASubstanceFoundByItsNameIsAddedWithTheColoursOfItsCells)
{
    AirRow("Пыль", 1);
    Open();
    QString chosenName;
    PickerDriver::WhenPicker<TFrmAtmosphereData>([&chosenName](TFrmAtmosphereData* picker) {
        // Typing into the name filter narrows the reference, and every remaining row must contain
        // the text in its name or its note.
        QLineEdit* box = Child<QLineEdit>(*picker, "edtFilter_name");
        box->setFocus();
        Type(box, QStringLiteral("азот"));
        DataSet* list = Child<DataGrid>(*picker, "normsGrid")->dataSet();
        ASSERT_FALSE(list->IsEmpty());
        for (list->First(); !list->Eof(); list->Next()) {
            const QString text = list->FieldByName("name").AsString() + list->FieldByName("note").AsString();
            EXPECT_TRUE(text.contains("азот", Qt::CaseInsensitive)) << text.toStdString();
        }
        list->First();
        chosenName = list->FieldByName("name").AsString();
        Child<QPushButton>(*picker, "btnSelect")->click();
    });
    // The chosen substance is appended after the existing row and becomes current.
    Press("btnAddSubstance");
    ASSERT_EQ(RowCount("atmosphere"), 2);
    ASSERT_FALSE(chosenName.isEmpty());
    EXPECT_EQ(Shown(1, "name"), chosenName);
    EXPECT_EQ(Grid()->currentRow(), 1);

    const auto colour = [&](int row, const char* field) {
        return Grid()
            ->model()
            ->index(row, ColumnOf(QLatin1String(field)))
            .data(Qt::BackgroundRole)
            .value<QColor>()
            .name();
    };
    // Colours are checked for the added row while it is current, and again after the cursor moves
    // to row 0; pay_pdv's expected colour is chosen from the fact_emmision colour.
    const auto expect = [&](const char* chosen, const char* permitted, const char* typed) {
        for (const char* field : {"code", "name", "factor_ecol"})
            EXPECT_EQ(colour(1, field), chosen) << field;
        for (const char* field : {"ust_pdv", "ust_vsv"})
            EXPECT_EQ(colour(1, field), permitted) << field;
        EXPECT_EQ(colour(1, "fact_emmision"), typed);
        EXPECT_EQ(colour(1, "pay_pdv"), QString::fromLatin1(typed) == "#ffffff" ? "#d1ebff" : "#b8d2e6");
    };
    // The added row is current; then another one is.
    expect("#e4e58f", "#b6e6a3", "#e6e6e6");
    GoTo(0, "name");
    expect("#fdfea8", "#cfffbc", "#ffffff");
}

// The reference opened from the view comes back where and as large as it
// was when it was closed.
TEST_F(TFraAtmospherePanelTest, TheReferenceReopensWhereAndAsLargeAsItWasClosed)
{
    Open();
    PickerDriver::WhenPicker<TFrmAtmosphereData>([](TFrmAtmosphereData* picker) {
        // Resized and moved, then cancelled; the second opening must show that geometry, and
        // neither opening adds a row.
        picker->resize(640, 420);
        picker->move(50, 60);
        Child<QPushButton>(*picker, "btnCancel")->click();
    });
    Press("btnAddSubstance");
    QRect seen;
    PickerDriver::WhenPicker<TFrmAtmosphereData>([&seen](TFrmAtmosphereData* picker) {
        seen = QRect(picker->pos(), picker->size());
        Child<QPushButton>(*picker, "btnCancel")->click();
    });
    Press("btnAddSubstance");
    EXPECT_EQ(seen, QRect(50, 60, 640, 420));
    EXPECT_EQ(RowCount("atmosphere"), 0);
}
