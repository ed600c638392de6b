/*
 * Tests the helper that looks up codes in the OKTMO and OKATO classifier tables and creates an
 * [object] row (a section) for a quarter. SetUp gives the quarter non-default values in all eight
 * coefficient columns, so the tests can see them copied into the new row. Section reads one
 * [object] row back by id and fails the test if there is none. The tests cover classifier lookups,
 * the contents of a created row, generated default names, and a quarter id that does not exist.
 */
#include "calc/hierarchy/TcCreateOktmo.h"

#include "base/TcError.h"
#include "calc/CalcFixture.h"
#include "storage/TcQuery.h"

#include <gtest/gtest.h>

class TcCreateOktmoTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        quarter = AddQuarter(AddYear(AddOrg()));
        // rbk_enabled is written as -1, which GetBoolean later reads back as true.
        TcDbHelper::Exec("update [quarter] set [cb1] = 3, [cb2] = 4, [atmosphere_factor_id] = 5, "
                         "[water_factor_id] = 70, [cf] = 0.5, [rbK] = 1.25, [rbk_enabled] = -1, [s_dop] = 0.8 "
                         "where [id_quarter] = "
                         + Num(quarter.quarter));
    }

    // Returns the cursor already positioned on the row; the unique_ptr keeps the TcQuery alive for
    // the caller's reads.
    static std::unique_ptr<TcQuery> Section(int id)
    {
        auto row = std::make_unique<TcQuery>(
            TcDbHelper::Query("select * from [object] where [id_object] = " + Num(id)));
        EXPECT_TRUE(row->Next());
        return row;
    }

    Node quarter;
};

TEST_F(TcCreateOktmoTest, ClassifierLookUps)
{
    EXPECT_TRUE(TcCreateOktmo::OktmoKnown("80701000"));
    EXPECT_FALSE(TcCreateOktmo::OktmoKnown("80701"));
    // A code containing a double quote is reported as unknown.
    EXPECT_FALSE(TcCreateOktmo::OktmoKnown("8070\"1000"));
    EXPECT_EQ(TcCreateOktmo::OkatoOf("80701000"), "80401000000");
    // Without an OKATO of its own the code gets eleven zeros.
    EXPECT_EQ(TcCreateOktmo::OkatoOf("80700000"), "00000000000");
    EXPECT_TRUE(TcCreateOktmo::OkatoKnown("80401000000"));
    EXPECT_FALSE(TcCreateOktmo::OkatoKnown("00000000000"));
    // The place text ends in the separator "; " when only its first part is filled. An unknown
    // code gives an empty string.
    EXPECT_EQ(TcCreateOktmo::OkatoPlace("80401000000"), "г Уфа; ");
    EXPECT_EQ(TcCreateOktmo::OkatoPlace("00000000000"), "");
    // Filling the okato row's Поле4 column shows that it supplies the part after the separator.
    TcDbHelper::SprExec("update [okato] set [Поле4] = \"пос. Тест\" where [code] = \"80401000000\"");
    EXPECT_EQ(TcCreateOktmo::OkatoPlace("80401000000"), "г Уфа; пос. Тест");
}

TEST_F(TcCreateOktmoTest, CreatesWithTheQuartersKeysAndSet)
{
    const int id = TcCreateOktmo::Create(quarter.quarter, "80701000", "80401000000");
    ASSERT_GT(id, 0);
    const auto row = Section(id);
    EXPECT_EQ(row->GetInteger("id_org"), quarter.org);
    EXPECT_EQ(row->GetInteger("id_year"), quarter.year);
    EXPECT_EQ(row->GetInteger("id_quarter"), quarter.quarter);
    EXPECT_EQ(row->GetString("uuid").size(), 32);
    // The first section of a quarter that has none gets the bare default name; kbk receives a
    // fixed code.
    EXPECT_EQ(row->GetString("object"), "Объект");
    EXPECT_EQ(row->GetString("kbk"), "04811201000010000120");
    EXPECT_EQ(row->GetString("okato"), "80401000000");
    EXPECT_EQ(row->GetString("oktmo"), "80701000");
    // mun_obr matches what OkatoPlace returns for the OKATO code passed in.
    EXPECT_EQ(row->GetString("mun_obr"), "г Уфа; ");
    EXPECT_EQ(row->GetString("oktmo_region"), "город Уфа");
    EXPECT_EQ(row->GetInteger("cb1"), 3);
    EXPECT_EQ(row->GetInteger("cb2"), 4);
    EXPECT_EQ(row->GetInteger("atmosphere_factor_id"), 5);
    EXPECT_EQ(row->GetInteger("water_factor_id"), 70);
    EXPECT_DOUBLE_EQ(row->GetDouble("cf"), 0.5);
    EXPECT_DOUBLE_EQ(row->GetDouble("rbK"), 1.25);
    EXPECT_TRUE(row->GetBoolean("rbk_enabled"));
    EXPECT_DOUBLE_EQ(row->GetDouble("s_dop"), 0.8);
    // Each amount and kbk column must hold a stored 0, not NULL; GetValue is checked separately
    // because GetDouble alone could not tell the two apart.
    for (const char* amount : {"sum_noprivelege", "pdv", "vsv", "slv", "pay_transport", "pds", "vss", "sls",
                               "garbage_lim", "garbage_overlim", "privelege_mp", "privelege_scb", "privelege_sewage",
                               "total", "kbk1", "kbk2", "kbk3", "kbk4"}) {
        EXPECT_FALSE(row->GetValue(amount).isNull()) << amount;
        EXPECT_EQ(row->GetDouble(amount), 0.0) << amount;
    }
    // Exists matches on both the quarter and the OKTMO code.
    EXPECT_TRUE(TcCreateOktmo::Exists(quarter.quarter, "80701000"));
    EXPECT_FALSE(TcCreateOktmo::Exists(quarter.quarter, "80703000"));
}

TEST_F(TcCreateOktmoTest, NamesCountTheQuartersSections)
{
    // Another quarter's sections do not count.
    AddSection(AddQuarter(quarter));
    EXPECT_EQ(TcCreateOktmo::NextName(quarter.quarter), "Объект");
    // The first name has no number. The second and third get 2 and 3, because each Create adds a
    // row to this quarter before the next name is chosen.
    const char* codes[] = {"80701000", "80703000", "80707000"};
    const char* names[] = {"Объект", "Объект2", "Объект3"};
    for (int i = 0; i < 3; ++i) {
        const int id = TcCreateOktmo::Create(quarter.quarter, codes[i], TcCreateOktmo::OkatoOf(codes[i]));
        EXPECT_EQ(Section(id)->GetString("object"), names[i]) << i;
    }
    // Exactly three rows, so the section added to the other quarter is not among them.
    EXPECT_EQ(Rows("object", "where [id_quarter] = " + Num(quarter.quarter)), 3);
}

TEST_F(TcCreateOktmoTest, AMissingQuarterIsAnError)
{
    // An id 100 past the fixture's quarter names no quarter. Create throws TcError and leaves the
    // [object] table empty.
    EXPECT_THROW(TcCreateOktmo::Create(quarter.quarter + 100, "80701000", "80401000000"), TcError);
    EXPECT_EQ(Rows("object"), 0);
}
