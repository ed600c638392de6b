/*
 * Tests the year dialog in both modes by typing into its year box, clicking OK and reading the
 * database back. Given an organisation, and optionally a date, it proposes a year. It refuses a
 * bad or taken number with one message and stays open. On acceptance it inserts a year row whose
 * id SelectedYearId returns. Given a year id it renumbers that year and rewrites the inflation
 * coefficient of the year's site rows, while an unchanged number rejects the dialog and writes
 * nothing.
 */
#include "views/period/TFrmYear.h"

#include "views/ViewFixture.h"

#include <QPushButton>

// The inflation reference holds the years 2003 to 2016, with made-up
// coefficients for 2015.
class TFrmYearTest : public ViewFixture
{
protected:
    // The 2016 cut is the upper bound that the range messages and proposals below expect; giving
    // 2015 two distinct coefficients lets the change test tell which one each row took.
    void SetUp() override
    {
        ViewFixture::SetUp();
        TcDbHelper::SprExec("delete from [infl] where [year] > 2016");
        TcDbHelper::SprExec("update [infl] set [infl_03] = 2.45, [infl_05] = 1.98 where [year] = 2015");
    }

    // Every validation and save path runs on this click, so a refusal leaves the dialog open and
    // an acceptance closes it with a result.
    static void Enter(TFrmYear& dialog, const QString& year)
    {
        Type(Child<QLineEdit>(dialog, "edtYear"), year);
        Child<QPushButton>(dialog, "btnOk")->click();
    }

    // Reads the stored number by id, so checks see what was written, not what the box shows.
    static int YearOf(int yearId)
    {
        return TcDbHelper::ScalarInteger("year", "select [year] from [year] where [id_year] = " + Num(yearId));
    }
};

TEST_F(TFrmYearTest, CreationChecksTheNumber)
{
    const int org = Org();
    AddYear({org}, 2014);
    TFrmYear dialog(nullptr, org);
    dialog.show();
    EXPECT_EQ(dialog.objectName(), "TFrmYear");
    EXPECT_EQ(dialog.windowTitle(), "Добавление года");
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtYear")->text(), "2016");
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtYear")->maxLength(), 4);
    EXPECT_EQ(Child<QPushButton>(dialog, "btnOk")->text(), "ОК");

    // Each case is refused with exactly one message: a taken year is an Info, every format or
    // range failure a Warning.
    const struct
    {
        const char *year, *message;
        TErMessageKind kind;
    } cases[] = {
        {"15", "Год указан некорректно", TErMessageKind::Warning},
        {"", "Год указан некорректно", TErMessageKind::Warning},
        {"2017", "Год должен быть указан в диапазоне с 2003 по 2016", TErMessageKind::Warning},
        {"2002", "Год должен быть указан в диапазоне с 2003 по 2016", TErMessageKind::Warning},
        {"2014", "Указанный год уже существует", TErMessageKind::Info},
    };
    for (const auto& c : cases) {
        messages->Clear();
        Enter(dialog, c.year);
        const auto entries = messages->Entries();
        ASSERT_EQ(entries.size(), 1u) << c.year;
        EXPECT_EQ(entries[0].text, c.message);
        EXPECT_EQ(entries[0].kind, c.kind);
        EXPECT_TRUE(dialog.isVisible());
    }
    // After all the refusals only the 2014 row exists and no year is selected.
    EXPECT_EQ(Rows("year"), 1);
    EXPECT_EQ(dialog.SelectedYearId(), -1);
}

// A new year proposes the current one, else the year after it, else the
// latest free year before it, always within the inflation reference
// (2003 to 2016 here); "ОК" creates the year proposed.
TEST_F(TFrmYearTest, ProposesAYearByTheDate)
{
    const struct
    {
        QDate today;
        QList<int> years;
        const char* proposed;
    } cases[] = {
        {QDate(2015, 3, 1), {}, "2015"},       {QDate(2015, 3, 1), {2010, 2013}, "2015"},
        {QDate(2015, 12, 31), {2015}, "2016"}, {QDate(2015, 1, 1), {2015, 2016}, "2014"},
        {QDate(2016, 6, 1), {2016}, "2015"},   {QDate(2026, 6, 1), {}, "2016"},
        {QDate(2002, 6, 1), {}, "2003"},
    };
    // A fresh organisation per case keeps years added by earlier cases out of the count. Trace: on
    // 1 January 2015 with 2015 and 2016 taken, the current and next years are both taken, so the
    // latest free year before, 2014, is proposed; on 1 June 2016 with 2016 taken, 2017 lies
    // outside the reference, so 2015 is proposed.
    for (const auto& c : cases) {
        const int org = Org();
        for (const int year : c.years)
            AddYear({org}, year);
        TFrmYear dialog(nullptr, org, c.today);
        EXPECT_EQ(Child<QLineEdit>(dialog, "edtYear")->text(), c.proposed) << c.today.toString().toStdString();
    }

    const int org = Org();
    AddYear({org}, 2014);
    // With 2014 taken on 20 November 2014 the proposal is 2015, and OK without typing accepts it
    // and creates that year.
    TFrmYear dialog(nullptr, org, QDate(2014, 11, 20));
    dialog.show();
    Child<QPushButton>(dialog, "btnOk")->click();
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(YearOf(dialog.SelectedYearId()), 2015);
}

// The organisation's set, not that of the year before.
TEST_F(TFrmYearTest, NewYearCopiesTheOrganisationsSet)
{
    const int org = Org("[cb1] = 3, [cb2] = 4, [atmosphere_factor_id] = 5, [water_factor_id] = 70, [cf] = 0.5, "
                        "[rbK] = 1.25, [rbk_enabled] = -1, [s_dop] = 0.8");
    AddYear({org}, 2014);
    TFrmYear dialog(nullptr, org);
    dialog.show();
    Enter(dialog, "2015");
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const int id = dialog.SelectedYearId();
    EXPECT_EQ(YearOf(id), 2015);
    const QString row = "from [year] where [id_year] = " + Num(id);
    // The integer columns are joined with & into one string so a single query checks all five;
    // rbk_enabled reads back as -1.
    EXPECT_EQ(TcDbHelper::ScalarString("v", "select [cb1] & \"|\" & [cb2] & \"|\" & [atmosphere_factor_id] & \"|\" & "
                                            "[water_factor_id] & \"|\" & [rbk_enabled] as v "
                                                + row),
              "3|4|5|70|-1");
    EXPECT_DOUBLE_EQ(TcDbHelper::ScalarDouble("cf", "select [cf] " + row), 0.5);
    EXPECT_DOUBLE_EQ(TcDbHelper::ScalarDouble("rbK", "select [rbK] " + row), 1.25);
    EXPECT_DOUBLE_EQ(TcDbHelper::ScalarDouble("s_dop", "select [s_dop] " + row), 0.8);
    EXPECT_EQ(TcDbHelper::ScalarInteger("id_org", "select [id_org] " + row), org);
}

TEST_F(TFrmYearTest, ChangeRereadsTheInflation)
{
    // Atmosphere rows take the coefficient by their year_v: 2003 gets infl_03 (2.45) and 2005 gets
    // infl_05 (1.98). Both waste rows have year_v 2005, yet danger class 5 gets 1.98 and class 4
    // gets 2.45, so for waste the column follows the class, not year_v.
    const Node year = AddYear({Org()}, 2014);
    const Node site = AddSite(AddNv(AddSection(AddQuarter(year)), 1));
    const int air03 = AddRow("atmosphere", site, {"year_v", "factor_infl"}, {"2003", "1"});
    const int air05 = AddRow("atmosphere", site, {"year_v", "factor_infl"}, {"2005", "1"});
    const Node waste = AddSite(AddNv(AddSection(AddQuarter(year)), 4));
    const QStringList wasteColumns{"year_v", "factor_infl", "class_danger", "danger_type"};
    const int waste5 = AddRow("garbage", waste, wasteColumns, {"2005", "1", "5", "\"1. Прочие виды\""});
    const int waste4 = AddRow("garbage", waste, wasteColumns, {"2005", "1", "4", "\"1. Прочие виды\""});

    // The constructor taking a year id opens the dialog in change mode on that year.
    TFrmYear dialog(nullptr, year.year, year.org);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Изменение года");
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtYear")->text(), "2014");
    Enter(dialog, "2015");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(YearOf(year.year), 2015);
    EXPECT_DOUBLE_EQ(Double("atmosphere", "factor_infl", air03), 2.45);
    EXPECT_DOUBLE_EQ(Double("atmosphere", "factor_infl", air05), 1.98);
    EXPECT_DOUBLE_EQ(Double("garbage", "factor_infl", waste5), 1.98);
    EXPECT_DOUBLE_EQ(Double("garbage", "factor_infl", waste4), 2.45);
}

TEST_F(TFrmYearTest, UnchangedNumberCancelsAndWritesNothing)
{
    const Node year = AddYear({Org()}, 2014);
    const int air = AddRow("atmosphere", AddSite(AddNv(AddSection(AddQuarter(year)), 1)), {"year_v", "factor_infl"},
                           {"2003", "1"});
    TFrmYear dialog(nullptr, year.year, year.org);
    dialog.show();
    // The leading space does not make the number differ: the dialog rejects, hides and leaves both
    // the year and the coefficient at their old values.
    Enter(dialog, " 2014");
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(YearOf(year.year), 2014);
    EXPECT_DOUBLE_EQ(Double("atmosphere", "factor_infl", air), 1.0);
}
