/*
 * Checks the coefficients dialog opened on a tree node at level 0 to 5, from organisation down to
 * site, against both the database and the caller's in-memory set. Open fetches the node's set with
 * TcFactors::Get and hands the dialog a raw pointer to it, so tests can see what OK writes back.
 * OK asks an OK/Cancel question, then stores the set on the node and the nodes below it and
 * recounts the totals of affected rows; a failed recount stores nothing and leaves the dialog
 * open. The kind argument decides which controls are enabled, and the K button opens a nested
 * dialog driven through WhenModal.
 */
#include "manage/TFrmFactors.h"

#include "calc/factors/TcFactors.h"
#include "manage/ManageFixture.h"
#include "manage/TFrmWaterCoef.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <tuple>

namespace {

// The confirmation asked on OK, compared whole, so any change in its wording must be mirrored
// here.
const char* const kQuestion = "Изменение коэффициентов приведет к установке новых коэффициентов для текущей "
                              "промплощадки. Значения по всем веществам будут пересчитаны. Принять изменение "
                              "коэффициентов?";

// One OKTMO section of the first quarter with an air site, a transport
// section and a water site, one row each, paid at the default set (region
// 8: air 2, soil 1,7; river row 66 of subject 2, coefficient 1).
class TFrmFactorsTest : public ManageFixture
{
protected:
    // Builds one OKTMO section holding an air site, a transport type_nv without a site, and a
    // water site, each with one row. The air row has emission 10 over zero limits, normative 100
    // and ecology coefficient 2, so its recounted total scales with the new region factor; the
    // water row is the suspended matter substance, which later receives K.
    void SetUp() override
    {
        ManageFixture::SetUp();
        section = AddSection(first);
        air = AddSite(AddNv(section, 1));
        transport = AddNv(section, 2);
        water = AddSite(AddNv(section, 3));
        airRow = AddRow("atmosphere", air,
                        {"fact_emmision", "ust_pdv", "ust_vsv", "norm_pay_pdv", "norm_pay_vsv", "factor_norm",
                         "factor_gas", "factor_ecol", "addit_factor2", "addit_factor12", "factor_infl"},
                        {"10", "0", "0", "0", "100", "1", "1", "2", "1", "1", "1"});
        transportRow = AddRow(
            "transport", transport,
            {"fuel_fact", "norm_pay", "factor_ecol", "addit_factor2", "addit_factor12", "factor_infl", "total"},
            {"10", "100", "2", "1", "1", "1", "0"});
        waterRow = AddRow("water", water,
                          {"name", "fact_dump", "ust_pds", "ust_vss", "norm_pay_pds", "norm_pay_vss", "factor_norm_pay",
                           "factor_ecol", "addit_factor2", "factor_subst", "factor_infl"},
                          {"\"Взвешенные вещества\"", "10", "0", "0", "0", "100", "1", "1", "1", "1", "1"});
    }

    // The node's set as the main window holds it, and the dialog over it.
    void Open(int id, int level, int kind)
    {
        // The fixture owns the set and the dialog gets only its raw pointer, so tests can read
        // what OK wrote into it; each call replaces both members.
        factors = TcFactors::Get(id, level);
        dialog = std::make_unique<TFrmFactors>(nullptr, id, level, factors.get(), kind);
        dialog->show();
    }

    template <typename T>
    T* Control(const char* name) const
    {
        return Child<T>(*dialog, name);
    }

    QString Text(const char* field) const { return Control<QLineEdit>(field)->text(); }

    // ASSERT inside a void helper returns only from the helper, so a missing text fails the test
    // but the caller continues.
    static void Choose(QComboBox* list, const QString& text)
    {
        const int index = list->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        list->setCurrentIndex(index);
    }

    void PressOk() const { QTest::mouseClick(Control<QPushButton>("btnOk"), Qt::LeftButton); }

    // Builds the SQL by pasting names, so table, column and key must be plain identifiers.
    static int Column(const QString& table, const QString& column, const QString& key, int id)
    {
        return TcDbHelper::ScalarInteger(column, "select [" + column + "] from [" + table + "] where [" + key
                                                     + "] = " + Num(id));
    }

    Node section, air, transport, water;
    int airRow = 0, transportRow = 0, waterRow = 0;
    std::unique_ptr<TcFactors> factors;
    std::unique_ptr<TFrmFactors> dialog;
};

TEST_F(TFrmFactorsTest, ShowsItsControlsWithTheirTexts)
{
    Open(section.object, 3, -1);
    EXPECT_EQ(dialog->windowTitle(), "Коэффициенты");
    EXPECT_EQ(Control<QGroupBox>("grpEcology")->title(), "Коэффициенты экологической значимости");
    QStringList labels;
    // Labels are gathered from every QLabel and checked by membership, so their order and object
    // names do not matter.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : {"Атмосферный воздух", "Почва", "Район", "Субъект", "Река", "Водный объект",
                             "Дополнительный коэффициент 2\n(для особо охраняемых природных территорий)",
                             "Дополнительный коэффициент 1,2\n(при выбросе загрязняющих веществ в атмосферный "
                             "воздух городов)",
                             "Коэффициент для взвешенных веществ к нормативу платы\nза сброс в водный объект"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(text))) << text;
    // The computed coefficients are read-only; they change only through the combos or the K
    // dialog.
    for (const char* field : {"txtAtmosphereCoef", "txtGroundCoef", "txtWaterCoef", "TxtRbK"})
        EXPECT_TRUE(Control<QLineEdit>(field)->isReadOnly()) << field;
    const auto items = [this](const char* name) {
        QStringList texts;
        const QComboBox* list = Control<QComboBox>(name);
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    };
    EXPECT_EQ(items("cmbCoef2"), (QStringList{"1", "2"}));
    EXPECT_EQ(items("cmbCoef12"), (QStringList{"1", "1,2"}));
    EXPECT_EQ(items("cmbEcolRegions").size(), 13);
    EXPECT_EQ(items("cmbEcolRegions").first(), "Северный");
    QStringList subjects = items("cmbWaterSubjects");
    EXPECT_EQ(subjects.size(), 85);
    // Only the first item is compared with the sorted list's first, not the full order.
    QStringList sorted = subjects;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(subjects.first(), sorted.first());
    EXPECT_EQ(Control<QToolButton>("btnChangeWaterCoef")->text(), "...");
    EXPECT_EQ(Control<QPushButton>("btnOk")->text(), "ОК");
    EXPECT_TRUE(Control<QPushButton>("btnOk")->isDefault());
    EXPECT_EQ(Control<QPushButton>("btnCancel")->text(), "Отмена");
}

// A set stored on the site only (region 3, both additional coefficients,
// K 0,8) shows on the site; the levels above keep the defaults.
TEST_F(TFrmFactorsTest, OpensOnEachLevelWithTheStoredSet)
{
    // Only the site row gets region 3, both flags and K 0.8; levels 0 to 4 still show the
    // defaults, so a stored set is read from the node itself and not carried up to its parents.
    TcDbHelper::Exec("update [prom] set [cb1] = 1, [cb2] = 1, [atmosphere_factor_id] = 3, [rbK] = 0.8 where [id] = "
                     + Num(air.prom));
    const struct
    {
        int level;
        int id;
        const char* region;
        const char* airFactor;
        const char* soilFactor;
        int coef;
        const char* rbK;
    } cases[] = {
        {0, air.org, "Уральский", "2", "1,7", 0, "1"},     {1, air.year, "Уральский", "2", "1,7", 0, "1"},
        {2, air.quarter, "Уральский", "2", "1,7", 0, "1"}, {3, air.object, "Уральский", "2", "1,7", 0, "1"},
        {4, air.type, "Уральский", "2", "1,7", 0, "1"},    {5, air.prom, "Центральный", "1,9", "1,6", 1, "0,8"},
    };
    for (const auto& c : cases) {
        // Kind 1 is passed from level 4 down to the site and -1 above; the water fields show
        // subject 2 and river 66 on every level.
        Open(c.id, c.level, c.level >= 4 ? 1 : -1);
        EXPECT_EQ(Control<QComboBox>("cmbEcolRegions")->currentText(), QString::fromUtf8(c.region)) << c.level;
        EXPECT_EQ(Text("txtAtmosphereCoef"), QString::fromUtf8(c.airFactor)) << c.level;
        EXPECT_EQ(Text("txtGroundCoef"), QString::fromUtf8(c.soilFactor)) << c.level;
        EXPECT_EQ(Control<QComboBox>("cmbWaterSubjects")->currentData().toInt(), 2) << c.level;
        EXPECT_EQ(Control<QComboBox>("cmbWaterRivers")->currentData().toInt(), 66) << c.level;
        EXPECT_EQ(Text("txtWaterCoef"), "1") << c.level;
        EXPECT_EQ(Control<QComboBox>("cmbCoef2")->currentIndex(), c.coef) << c.level;
        EXPECT_EQ(Control<QComboBox>("cmbCoef12")->currentIndex(), c.coef) << c.level;
        EXPECT_EQ(Text("TxtRbK"), QString::fromUtf8(c.rbK)) << c.level;
    }
}

// Kind -1 enables everything; kinds 1 and 2 disable the same controls; kind 3 keeps the water
// fields, coefficient 2 and K; kind 4 keeps soil, region and coefficient 2.
TEST_F(TFrmFactorsTest, DisablesWhatDoesNotApplyToTheKind)
{
    const QStringList all{
        "txtAtmosphereCoef", "txtGroundCoef", "cmbEcolRegions", "cmbWaterSubjects", "cmbWaterRivers",
        "txtWaterCoef",      "cmbCoef2",      "cmbCoef12",      "TxtRbK",           "btnChangeWaterCoef"};
    const struct
    {
        int kind;
        QStringList disabled;
    } cases[] = {
        {-1, {}},
        {1, {"txtGroundCoef", "txtWaterCoef", "cmbWaterSubjects", "cmbWaterRivers", "TxtRbK", "btnChangeWaterCoef"}},
        {2, {"txtGroundCoef", "txtWaterCoef", "cmbWaterSubjects", "cmbWaterRivers", "TxtRbK", "btnChangeWaterCoef"}},
        {3, {"txtAtmosphereCoef", "txtGroundCoef", "cmbEcolRegions", "cmbCoef12"}},
        {4,
         {"txtAtmosphereCoef", "txtWaterCoef", "cmbWaterSubjects", "cmbWaterRivers", "cmbCoef12", "TxtRbK",
          "btnChangeWaterCoef"}},
    };
    for (const auto& c : cases) {
        Open(section.object, 3, c.kind);
        QStringList disabled;
        for (const QString& name : all)
            if (!dialog->findChild<QWidget*>(name)->isEnabled())
                disabled << name;
        QStringList expected = c.disabled;
        // Both lists are sorted so the comparison ignores order.
        std::sort(expected.begin(), expected.end());
        std::sort(disabled.begin(), disabled.end());
        EXPECT_EQ(disabled, expected) << c.kind;
    }
}

TEST_F(TFrmFactorsTest, RegionAndRiverShowTheirCoefficients)
{
    // Adds two rivers to subject 2 in the reference database; together with river 66 the list
    // holds three, and Агидель, inserted second, is listed first.
    TcDbHelper::SprExec(
        "insert into [factor_water] ([id], [id_subject], [river], [factor]) values (901, 2, \"Белая\", 1.15)");
    TcDbHelper::SprExec(
        "insert into [factor_water] ([id], [id_subject], [river], [factor]) values (902, 2, \"Агидель\", 1.3)");
    Open(section.object, 3, -1);
    Choose(Control<QComboBox>("cmbEcolRegions"), "Центрально-Черноземный");
    EXPECT_EQ(Text("txtAtmosphereCoef"), "1,5");
    EXPECT_EQ(Text("txtGroundCoef"), "2");

    auto* rivers = Control<QComboBox>("cmbWaterRivers");
    ASSERT_EQ(rivers->count(), 3);
    EXPECT_EQ(rivers->itemText(0), "Агидель");
    EXPECT_EQ(rivers->currentData().toInt(), 66);
    Choose(rivers, "Белая");
    EXPECT_EQ(Text("txtWaterCoef"), "1,15");

    // Changing the subject reloads the rivers and selects one; going back to subject 2 selects 66
    // again with coefficient 1.
    Choose(Control<QComboBox>("cmbWaterSubjects"), "Республика Адыгея (Адыгея)");
    ASSERT_EQ(rivers->count(), 1);
    EXPECT_EQ(rivers->currentData().toInt(), 1);
    Choose(Control<QComboBox>("cmbWaterSubjects"), "Республика Башкортостан");
    EXPECT_EQ(rivers->count(), 3);
    EXPECT_EQ(rivers->currentData().toInt(), 66);
    EXPECT_EQ(Text("txtWaterCoef"), "1");
}

// The OKTMO section: the set reaches the section, its NV sections, sites and
// rows, all recounted (air 10 t × 100 × 1,9 × 2 = 3800; water 10 × 100 × 2).
TEST_F(TFrmFactorsTest, OkStoresTheSetBelowTheNodeAndRecounts)
{
    Open(section.object, 3, -1);
    Choose(Control<QComboBox>("cmbEcolRegions"), "Центральный");
    Choose(Control<QComboBox>("cmbCoef2"), "2");
    Choose(Control<QComboBox>("cmbCoef12"), "1,2");
    // No answer is set, so the recorder's default lets OK go ahead.
    PressOk();

    EXPECT_EQ(Texts(), QStringList{QString::fromUtf8(kQuestion)});
    EXPECT_EQ(messages->Entries()[0].kind, TErMessageKind::OkCancel);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    // The OKTMO section, both type_nv rows under it and the air site all get region 3 and both
    // flags; the quarter above keeps 8.
    for (const auto& [table, key, id] :
         {std::tuple{"object", "id_object", section.object}, std::tuple{"type_nv", "id_type", water.type},
          std::tuple{"type_nv", "id_type", transport.type}, std::tuple{"prom", "id", air.prom}}) {
        EXPECT_EQ(Column(table, "atmosphere_factor_id", key, id), 3) << table;
        EXPECT_EQ(Column(table, "cb1", key, id), 1) << table;
        EXPECT_EQ(Column(table, "cb2", key, id), 1) << table;
    }
    EXPECT_EQ(Column("quarter", "atmosphere_factor_id", "id_quarter", first.quarter), 8);
    EXPECT_DOUBLE_EQ(Double("atmosphere", "factor_ecol", airRow), 1.9);
    EXPECT_DOUBLE_EQ(Double("atmosphere", "addit_factor12", airRow), 1.2);
    // The 3800 from the comment above, times 1,2 for coefficient 12.
    EXPECT_NEAR(Double("atmosphere", "total", airRow), 3800 * 1.2, 1e-6);
    EXPECT_GT(Double("transport", "total", transportRow), 0.0);
    EXPECT_NEAR(Double("water", "total", waterRow), 2000.0, 1e-6);
    // The main window's set is the new one.
    EXPECT_EQ(factors->AtmosphereFactorId, 3);
    EXPECT_EQ(factors->Coef2Index, 1);
    EXPECT_DOUBLE_EQ(factors->AtmosphereFactor, 1.9);
}

// The air section: the transport section of the same OKTMO section takes
// the set too, but only the air rows are recounted.
TEST_F(TFrmFactorsTest, AirSectionMirrorsItsSetToTransport)
{
    // On the air type_nv, region 3 reaches the transport type_nv of the same section but neither
    // the water one nor the section. The transport total stays 0 because only air rows are
    // recounted; air is 10 × 100 × 1,9 = 1900.
    Open(air.type, 4, 1);
    Choose(Control<QComboBox>("cmbEcolRegions"), "Центральный");
    PressOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Column("type_nv", "atmosphere_factor_id", "id_type", transport.type), 3);
    EXPECT_EQ(Column("type_nv", "atmosphere_factor_id", "id_type", water.type), 8);
    EXPECT_EQ(Column("object", "atmosphere_factor_id", "id_object", section.object), 8);
    EXPECT_DOUBLE_EQ(Double("transport", "factor_ecol", transportRow), 1.9);
    EXPECT_DOUBLE_EQ(Double("transport", "total", transportRow), 0.0);
    EXPECT_NEAR(Double("atmosphere", "total", airRow), 1900.0, 1e-6);
}

// Cancelled at the question or by "Отмена": nothing is stored, the set stays.
TEST_F(TFrmFactorsTest, CancelStoresNothing)
{
    // Each pass reopens on untouched data; Cancel is set as the answer both times, but only the OK
    // path asks the question.
    for (const bool atQuestion : {true, false}) {
        messages->Clear();
        messages->SetOkCancelAnswer(TErMessage::mrCancel);
        Open(section.object, 3, -1);
        Choose(Control<QComboBox>("cmbEcolRegions"), "Центральный");
        Choose(Control<QComboBox>("cmbCoef2"), "2");
        if (atQuestion) {
            PressOk();
            EXPECT_EQ(Texts(), QStringList{QString::fromUtf8(kQuestion)});
        } else {
            QTest::mouseClick(Control<QPushButton>("btnCancel"), Qt::LeftButton);
            EXPECT_EQ(Texts(), QStringList());
        }
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << atQuestion;
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(Column("object", "atmosphere_factor_id", "id_object", section.object), 8);
        EXPECT_EQ(Column("prom", "cb1", "id", air.prom), 0);
        EXPECT_DOUBLE_EQ(Double("atmosphere", "factor_ecol", airRow), 2.0);
        // The caller's set keeps region 8 and coefficient 2 at index 0.
        EXPECT_EQ(factors->AtmosphereFactorId, 8);
        EXPECT_EQ(factors->Coef2Index, 0);
    }
}

// The K dialog opens with the working copies; its choice shows at once and
// is stored on OK, with K on the suspended-matter rows.
TEST_F(TFrmFactorsTest, WaterCoefficientComesFromTheKDialog)
{
    // Opened on the water type_nv with kind 3, so the K button is enabled.
    Open(water.type, 4, 3);
    QString sfAtOpening;
    WhenModal([&](QWidget* modal) {
        ASSERT_EQ(modal->objectName(), "TFrmWaterCoef");
        sfAtOpening = Child<QLineEdit>(*modal, "txtSf")->text();
        auto* norm = Child<QComboBox>(*modal, "cmbNorm");
        norm->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the signal is raised by hand to reach the
        // dialog's handler.
        Q_EMIT norm->activated(0);
        Child<QLineEdit>(*modal, "txtSf")->setText("0,5");
        auto* dop75 = Child<QRadioButton>(*modal, "chkDop75");
        // Clicks near the left edge, where the radio indicator sits, so the click checks it.
        QTest::mouseClick(dop75, Qt::LeftButton, {}, QPoint(6, dop75->height() / 2));
        QTest::mouseClick(Child<QPushButton>(*modal, "btnOk"), Qt::LeftButton);
    });
    QTest::mouseClick(Control<QToolButton>("btnChangeWaterCoef"), Qt::LeftButton);
    // The K dialog starts from the working copies, whose sf reads 0,25 here.
    EXPECT_EQ(sfAtOpening, "0,25");
    EXPECT_EQ(Text("TxtRbK"), "0,8");
    // The K dialog's own OK stores nothing; the values wait for OK of this dialog.
    EXPECT_EQ(Column("type_nv", "rbk_enabled", "id_type", water.type), 0);

    PressOk();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // OK stores K on the type_nv, sf and dop with rbk enabled on the site, and copies K into the
    // suspended matter row's factor_subst.
    EXPECT_DOUBLE_EQ(Double("type_nv", "rbK", water.type, "id_type"), 0.8);
    EXPECT_DOUBLE_EQ(Double("prom", "cf", water.prom), 0.5);
    EXPECT_DOUBLE_EQ(Double("prom", "s_dop", water.prom), 0.75);
    EXPECT_NE(Column("prom", "rbk_enabled", "id", water.prom), 0);
    EXPECT_DOUBLE_EQ(Double("water", "factor_subst", waterRow), 0.8);
    // 10 t above the limit × 100 × 0,8
    EXPECT_NEAR(Double("water", "total", waterRow), 800.0, 1e-6);
}

// A double click on K opens the K dialog too; cancelling it changes nothing.
TEST_F(TFrmFactorsTest, DoubleClickOnKOpensTheKDialog)
{
    Open(water.type, 4, 3);
    QString opened;
    WhenModal([&](QWidget* modal) {
        opened = modal->objectName();
        Child<QComboBox>(*modal, "cmbNorm")->setCurrentIndex(0);
        QTest::mouseClick(Child<QPushButton>(*modal, "btnCancel"), Qt::LeftButton);
    });
    // Cancelling the K dialog keeps K at 1, and rbk_enabled stays 0 even after the outer OK.
    QTest::mouseDClick(Control<QLineEdit>("TxtRbK"), Qt::LeftButton);
    EXPECT_EQ(opened, "TFrmWaterCoef");
    EXPECT_EQ(Text("TxtRbK"), "1");
    PressOk();
    EXPECT_EQ(Column("prom", "rbk_enabled", "id", water.prom), 0);
}

// A region id without its reference row shows the first region, which OK
// stores.
TEST_F(TFrmFactorsTest, UnknownRegionFallsBackToTheFirst)
{
    // Region 99 has no reference row, so the combo falls back to index 0, whose id 1 is what OK
    // writes.
    TcDbHelper::Exec("update [object] set [atmosphere_factor_id] = 99 where [id_object] = " + Num(section.object));
    Open(section.object, 3, -1);
    EXPECT_EQ(Control<QComboBox>("cmbEcolRegions")->currentText(), "Северный");
    EXPECT_EQ(Text("txtAtmosphereCoef"), "1,4");
    PressOk();
    EXPECT_EQ(Column("object", "atmosphere_factor_id", "id_object", section.object), 1);
}

// A row the recount cannot pay: the error is shown, nothing is stored and
// the dialog stays open with the caller's set unchanged.
TEST_F(TFrmFactorsTest, FailedRecountIsToldAndStoresNothing)
{
    // A non-numeric emission makes the recount fail; the first message is the question and the
    // second the error.
    TcDbHelper::Exec("update [atmosphere] set [fact_emmision] = \"десять\" where [id] = " + Num(airRow));
    Open(section.object, 3, -1);
    Choose(Control<QComboBox>("cmbEcolRegions"), "Центральный");
    PressOk();
    ASSERT_EQ(messages->Entries().size(), 2U);
    EXPECT_EQ(messages->Entries()[1].kind, TErMessageKind::Error);
    EXPECT_TRUE(messages->Entries()[1].text.startsWith("Пересчет остановлен"))
        << messages->Entries()[1].text.toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Column("object", "atmosphere_factor_id", "id_object", section.object), 8);
    EXPECT_EQ(factors->AtmosphereFactorId, 8);
}

} // namespace
