/*
 * Drives the water site panel and its edit dialog through SiteViewFixture, checking only what
 * differs from the air view. It covers the outlet captions and column set, how typed limits and
 * discharge are stored and recomputed, the suspended-matter coefficient taken from the site's rbK,
 * the outlet wording of actions and messages, and the edit dialog's name checks. Each test seeds
 * rows with WaterRow or direct SQL, calls Open, then acts through the grid, pickers and actions.
 * Results are read back from the grid or from the water table via Water. Picker handlers and
 * message answers are arranged before the action that needs them.
 */
#include "views/site/TFraWaterPanel.h"

#include "catalog/TFrmWaterData.h"
#include "support/PickerDriver.h"
#include "views/site/SiteViewFixture.h"
#include "views/site/TFrmEditWater.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// Classifier rows of the generated reference with the rates of 2026.
constexpr int kSuspended = 2026171;
// kOil is also the substance of every row WaterRow writes, and the picker locates it when a
// substance is replaced.
constexpr int kOil = 2026172;
// The name shown for kOil after a pick or a fill from permits, which differs from the "Нефть" that
// WaterRow stores directly.
const QString kOilName = QStringLiteral("Нефтепродукты (нефть, углеводороды нефти)");

// What the water view does otherwise than the air view; the shared part is
// tested on the air view.
class TFraWaterPanelTest : public SiteViewFixture<TFraWaterPanel>
{
protected:
    TFraWaterPanelTest() : SiteViewFixture(3) {}

    // Inserts one water row under the fixture's site and returns its id: rates 100 and 500,
    // factor_norm_pay 5, the other factors 1, limits and discharge 0, year 2026, substance kOil.
    // The name goes through TcSqlLiteral::Text, the numbers as bare literals.
    int WaterRow(const QString& name, int ordering)
    {
        return AddRow("water", site,
                      {"name", "code", "norm_pay_pds", "norm_pay_vss", "factor_norm_pay", "factor_ecol",
                       "addit_factor2", "factor_subst", "factor_infl", "year_v", "ust_pds", "ust_vss", "fact_dump",
                       "ordering", "id_substance"},
                      {TcSqlLiteral::Text(name), "286", "100", "500", "5", "1", "1", "1", "1", "2026", "0", "0", "0",
                       Num(ordering), Num(kOil)});
    }

    // Reads a column of the stored row back as a double, so checks see what was written to the
    // table rather than what the grid displays.
    double Water(const char* column, int id) const
    {
        return Stored(QStringLiteral("water"), QLatin1String(column), id).toDouble();
    }
};

} // namespace

TEST_F(TFraWaterPanelTest, ShowsTheOutletWithItsColumns)
{
    WaterRow("Нефть", 1);
    Open();
    EXPECT_EQ(panel->objectName(), "TFraWaterPanel");
    EXPECT_EQ(Child<QLabel>(*panel, "lblCaption")->text(), "Раздел 3. Сбросы загрязняющих веществ в водные объекты");
    EXPECT_EQ(Child<QLineEdit>(*panel, "edtName")->toolTip(), "Наименование выпуска");
    EXPECT_EQ(Grid()->objectName(), "waterGrid");
    const QStringList visible{
        "code",          "name",         "ust_pds",      "ust_vss",      "fact_dump",       "incl_pds",
        "incl_vss",      "incl_sls",     "norm_pay_pds", "norm_pay_vss", "factor_norm_pay", "factor_ecol",
        "addit_factor2", "factor_subst", "factor_infl",  "pay_pds",      "pay_vss",         "pay_sls",
        "total"};
    const QList<GridColumn>& columns = Grid()->columns();
    // 19 visible columns plus 10 more, 29 in all; of the visible ones only indexes 2 to 4
    // (ust_pds, ust_vss, fact_dump) are editable.
    ASSERT_EQ(columns.size(), visible.size() + 10);
    for (int c = 0; c < visible.size(); ++c) {
        EXPECT_EQ(columns[c].field, visible[c]);
        EXPECT_EQ(!columns[c].readOnly, c >= 2 && c <= 4) << c;
    }
    // Index 13 is factor_subst in the visible order.
    EXPECT_EQ(columns[13].title, "Коэф. для взвешен. веществ|14");
    // The read-only factor_subst and the editable fact_dump are expected to carry different
    // backgrounds in the first row.
    EXPECT_EQ(Grid()->model()->index(0, ColumnOf("factor_subst")).data(Qt::BackgroundRole).value<QColor>().name(),
              "#e4e58f");
    EXPECT_EQ(Grid()->model()->index(0, ColumnOf("fact_dump")).data(Qt::BackgroundRole).value<QColor>().name(),
              "#e6e6e6");
    const auto menu = panel->findChild<QAction*>("actRemoveProm");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->text(), "Удалить выпуск");
}

TEST_F(TFraWaterPanelTest, TypingStoresAndRecomputesTheRow)
{
    const int id = WaterRow("Нефть", 1);
    Open();
    GoTo(0, "ust_pds");
    // The doubled dot in "1..5" is still expected to store 1.5, and "2,5" with a comma stores 2.5,
    // so both separators are accepted.
    QTest::keyClick(TypeIntoCell("1..5"), Qt::Key_Tab);
    GoTo(0, "fact_dump");
    QTest::keyClick(TypeIntoCell("2,5"), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Water("ust_pds", id), 1.5);
    EXPECT_DOUBLE_EQ(Water("incl_sls", id), 1.0);
    // The expected total is written as its two parts, 150 and 2500, which sum to 2650; the footer
    // shows that sum with a comma and two decimals.
    EXPECT_DOUBLE_EQ(Water("total", id), 150.0 + 2500.0);
    EXPECT_EQ(Grid()->footerText("total"), "2650,00");
    GoTo(0, "ust_vss");
    // A negative limit is not stored as typed: -2 ends up as 0.
    QTest::keyClick(TypeIntoCell("-2"), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Water("ust_vss", id), 0.0);
}

// Suspended matter takes the coefficient K of the outlet's set; a
// double-click on it asks for the coefficients, one on a permit for the
// permits.
TEST_F(TFraWaterPanelTest, SuspendedMatterCarriesTheCoefficientOfTheSet)
{
    // rbK is set before Open, so the panel reads 1.5 when it loads.
    TcDbHelper::Exec("update [prom] set [rbK] = 1.5 where [id] = " + Num(site.prom));
    Open();
    for (const int substance : {kSuspended, kOil}) {
        // The handler is registered before the press that opens the picker; it locates the
        // substance and confirms it.
        PickerDriver::WhenPicker<TFrmWaterData>([substance](TFrmWaterData* picker) {
            ASSERT_TRUE(picker->Locate(substance));
            Child<QPushButton>(*picker, "btnSelect")->click();
        });
        Press("btnAddSubstance");
    }
    ASSERT_EQ(Rows()->RecordCount(), 2);
    // Only the suspended-matter row takes rbK; the oil row keeps 1.
    EXPECT_EQ(Shown(0, "factor_subst"), "1,5");
    EXPECT_EQ(Shown(1, "factor_subst"), "1");

    QSignalSpy factors(panel.get(), &TFraWaterPanel::OnNeedChangeFactors);
    QSignalSpy permits(panel.get(), &TFraWaterPanel::OnNeedChangePermits);
    for (const char* field : {"factor_ecol", "addit_factor2", "factor_subst", "factor_norm_pay"})
        DoubleClickCell(0, QLatin1String(field));
    QTest::mouseDClick(Child<QLineEdit>(*panel, "edtCertNumber1"), Qt::LeftButton, {}, QPoint(5, 5));
    // Three of the four coefficient cells raise OnNeedChangeFactors, and the permit box raises
    // OnNeedChangePermits once.
    EXPECT_EQ(factors.count(), 3);
    EXPECT_EQ(permits.count(), 1);

    // Changing the substance keeps the row's coefficient.
    PickerDriver::WhenPicker<TFrmWaterData>([](TFrmWaterData* picker) {
        ASSERT_TRUE(picker->Locate(kOil));
        Child<QPushButton>(*picker, "btnSelect")->click();
    });
    // Double-clicking the name opens the substance picker; swapping suspended matter for oil keeps
    // 1,5 rather than resetting it.
    DoubleClickCell(0, "name");
    EXPECT_EQ(Shown(0, "name"), kOilName);
    EXPECT_EQ(Shown(0, "factor_subst"), "1,5");
}

TEST_F(TFraWaterPanelTest, ActionsSpeakOfTheOutlet)
{
    WaterRow("Нефть", 1);
    Open();
    // With every question answered No, nothing is removed and each action leaves one message in
    // the order triggered; with no permits, actFillByCerts only informs.
    messages->SetYesNoAnswer(TErMessage::mrNo);
    Trigger("actFillByCerts");
    Trigger("actRemoveAll");
    Trigger("actRemoveProm");
    EXPECT_EQ(Texts(), (QStringList{"Для текущего выпуска отсутствуют разрешения", "Удалить все вещества выпуска?",
                                    "Удалить выпуск?"}));
    EXPECT_EQ(RowCount("water"), 1);

    // Two permitted substances; answering Yes lets the fill replace the existing row with one row
    // per permit entry, in permit order.
    Permit("water_cert", {{"286", kOilName}, {"1502", "Взвешенные вещества"}});
    messages->Clear();
    messages->SetYesNoAnswer(TErMessage::mrYes);
    Trigger("actFillByCerts");
    EXPECT_EQ(Texts(), QStringList("Выпуск уже содержит вещества. Они будут удалены. Продолжить?"));
    ASSERT_EQ(Rows()->RecordCount(), 2);
    EXPECT_EQ(Shown(0, "name"), kOilName);
    EXPECT_EQ(Shown(1, "name"), "Взвешенные вещества");
    Rows()->First();
    EXPECT_NEAR(Rows()->FieldByName("ust_pds").AsDouble(), 90.0, 1e-9);

    // With Yes still the answer, removing the outlet emits OnNeedRemovePromNode once and its water
    // rows are gone.
    QSignalSpy removed(panel.get(), &TFraWaterPanel::OnNeedRemovePromNode);
    Trigger("actRemoveProm");
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(RowCount("water"), 0);
}

TEST_F(TFraWaterPanelTest, TheEditDialogSpeaksOfTheOutlet)
{
    TFrmEditWater dialog(nullptr, site.prom);
    EXPECT_EQ(dialog.objectName(), "TFrmEditWater");
    EXPECT_EQ(dialog.windowTitle(), "Редактирование расчета по выпуску");
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtEnvironment")->text(), "3. Вода");
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtFixedProm")->text(), "Расчет не связан с выпуском");
    EXPECT_EQ(Child<QLabel>(dialog, "lblName")->text(), "Наименование выпуска в расчете за 1 кв 2026 г.:");
    EXPECT_EQ(Child<QPushButton>(dialog, "btnCopy")->text(), "&Скопировать из выпуска");
    dialog.show();
    // A blank name and then the name of a second site added next to the fixture's are both
    // refused; each leaves one message and the dialog stays open.
    Type(Child<QLineEdit>(dialog, "edtName"), " ");
    Child<QPushButton>(dialog, "btnSave")->click();
    const Node neighbour = AddSite(site);
    TcDbHelper::Exec("update [prom] set [name] = \"Выпуск 2\" where [id] = " + Num(neighbour.prom));
    Type(Child<QLineEdit>(dialog, "edtName"), "Выпуск 2");
    Child<QPushButton>(dialog, "btnSave")->click();
    EXPECT_EQ(Texts(), (QStringList{"Необходимо указать имя выпуска",
                                    "Выпуск с таким именем уже существует. Необходимо указать другое имя"}));
    EXPECT_TRUE(dialog.isVisible());
}
