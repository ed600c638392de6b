/*
 * Drives the recalculation dialog against a water site that has one bound permit, and checks which
 * row values its check boxes and radio buttons rewrite. SetUp builds the site, a permit with one
 * substance, a mapping whose day counts are set by hand, and a matching water row. Each test opens
 * the dialog for that site, sets its options, clicks apply and reads the row back. The second test
 * binds a further permit to see how the dialog changes when the site has two.
 */
#include "manage/permits/TFrmApplyCert.h"

#include "manage/permits/PermitManageFixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

class TFrmApplyCertTest : public PermitManageFixture
{
protected:
    void SetUp() override
    {
        PermitManageFixture::SetUp();
        site = KindSite(3);
        // 46 of the quarter's 91 days: a third way between the permit's share and the quarter's.
        const int certId = Permit(QDate(2016, 2, 15), QDate(2016, 12, 31), 3);
        // The substance's first amount is 366, the same as the year days, so every applied value
        // comes out as a plain day count: 366 × 46 / 366 = 46 for the permit's share, and 366 × 91
        // / 366 = 91 for the whole quarter.
        WaterCert(certId, "Нефть", 366, 0);
        Bind(certId);
        // The row carries the substance's name as a quoted literal. Its 5 and 7 are the values a
        // case expects to find untouched when the matching option is off.
        row = AddRow("water", site, {"name", "ust_pds", "fact_dump"}, {"\"Нефть\"", "5", "7"});
    }

    void Bind(int certId) const
    {
        // The mapping is inserted with ones and then overwritten by an update keyed on the permit,
        // so the test fixes the day counts instead of computing them. 366 is the days of 2016, 46
        // runs from 15 February to 31 March (15 + 31), and 321 runs from 15 February to 31
        // December.
        Insert("cert_mappings", "id", {"id_prom", "id_cert", "year_days", "quarter_cross_days", "period_cross_days"},
               {Num(site.prom), Num(certId), "1", "1", "1"});
        TcDbHelper::Exec("update [cert_mappings] set [year_days] = 366, [quarter_cross_days] = 46, "
                         "[period_cross_days] = 321 where [id_cert] = "
                         + Num(certId));
    }

    Node site;
    int row = 0;
};

TEST_F(TFrmApplyCertTest, OptionsDecideWhatIsFilled)
{
    const struct
    {
        bool limits, facts, quarter;
        double pds, dump;
    } cases[] = {
        {true, true, false, 46, 46}, {true, true, true, 46, 91},  {true, false, false, 46, 7},
        {false, true, true, 5, 91},  {false, false, false, 5, 7},
    };
    // Each case restores 5 and 7 first, because the previous case's apply rewrote the same row.
    for (const auto& c : cases) {
        TcDbHelper::Exec("update [water] set [ust_pds] = 5, [fact_dump] = 7 where [id] = " + Num(row));
        // A fresh dialog per case, so each case starts from the default options rather than the
        // ones the last case left.
        TFrmApplyCert dialog(nullptr, site.prom);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Параметры пересчета");
        Child<QCheckBox>(dialog, "chkFillLimits")->setChecked(c.limits);
        Child<QCheckBox>(dialog, "chkFillDump")->setChecked(c.facts);
        // The dump group is enabled or disabled as soon as the facts box changes, before anything
        // is applied.
        EXPECT_EQ(Child<QGroupBox>(dialog, "grpDump")->isEnabled(), c.facts);
        Child<QRadioButton>(dialog, c.quarter ? "rbInQuarter" : "rbInPermit")->setChecked(true);
        Child<QPushButton>(dialog, "btnApply")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Builds a tag such as "110" (limits and facts on, quarter off) so a failing case can be
        // told apart in the output.
        const std::string label = std::to_string(c.limits) + std::to_string(c.facts) + std::to_string(c.quarter);
        EXPECT_NEAR(Double("water", "ust_pds", row), c.pds, 1e-9) << label;
        EXPECT_NEAR(Double("water", "fact_dump", row), c.dump, 1e-9) << label;
    }
}

TEST_F(TFrmApplyCertTest, DefaultsAndTheTwoPermitForm)
{
    {
        TFrmApplyCert dialog(nullptr, site.prom);
        dialog.show();
        EXPECT_TRUE(Child<QCheckBox>(dialog, "chkFillLimits")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(dialog, "chkFillDump")->isChecked());
        EXPECT_TRUE(Child<QRadioButton>(dialog, "rbInPermit")->isChecked());
        EXPECT_TRUE(Child<QGroupBox>(dialog, "grpDump")->isVisible());
        EXPECT_EQ(Child<QRadioButton>(dialog, "rbInQuarter")->text(), "В пределах &квартального значения");
    }
    // The second permit runs from 1 January to 14 February, so the site now has two bound permits.
    // Bind gives this mapping the same 46 quarter days.
    Bind(Permit(QDate(2016, 1, 1), QDate(2016, 2, 14), 3));
    TFrmApplyCert dialog(nullptr, site.prom);
    dialog.show();
    EXPECT_FALSE(Child<QGroupBox>(dialog, "grpDump")->isVisible());
    // With two permits the dialog shrinks to a fixed height, since the hidden dump group takes no
    // space.
    EXPECT_EQ(dialog.height(), TFrmApplyCert::TwoPermitsHeight);
    // Within the permits however the quarter choice was left.
    Child<QRadioButton>(dialog, "rbInQuarter")->setChecked(true);
    Child<QPushButton>(dialog, "btnApply")->click();
    // The dump comes out as the permit share, 46, and not the quarter's 91, even though
    // rbInQuarter was checked.
    EXPECT_NEAR(Double("water", "fact_dump", row), 46, 1e-9);
}
