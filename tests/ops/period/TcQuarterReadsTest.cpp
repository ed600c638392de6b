/*
 * Checks three reads of quarter data: the quarter numbers of a year, the header card of a quarter,
 * and the section lists of all quarters or of one. Each test builds rows with the fixture's Add
 * helpers, changes stored values through direct SQL updates, and then calls the static reads.
 */
#include "ops/period/TcQuarterReads.h"

#include "calc/CalcFixture.h"
#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

namespace {

class TcQuarterReadsTest : public CalcFixture
{
protected:
    // Rewrites the stored quarter text of the node's quarter, so a quarter can carry a number
    // other than the one it was added with.
    static void SetQuarter(const Node& node, const QString& text)
    {
        TcDbHelper::Exec("update [quarter] set [quarter] = \"" + text + "\" where [id_quarter] = " + Num(node.quarter));
    }
    static void SetOktmo(const Node& node, const QString& code)
    {
        TcDbHelper::Exec("update [object] set [oktmo] = \"" + code + "\" where [id_object] = " + Num(node.object));
    }
};

TEST_F(TcQuarterReadsTest, QuartersAreThoseOfTheYearAscending)
{
    // The 2016 year gets "4 кв" first and "1 кв" second, and the 2017 year of the same
    // organisation gets "2 кв". The expected {1, 4} shows the list is sorted ascending and limited
    // to one year.
    const Node year = AddYear(AddOrg(), 2016);
    SetQuarter(AddQuarter(year), "4 кв");
    AddQuarter(year); // "1 кв"
    SetQuarter(AddQuarter(AddYear({year.org}, 2017)), "2 кв");
    EXPECT_EQ(TcQuarterReads::Quarters(year.year), QList<int>({1, 4}));
    EXPECT_TRUE(TcQuarterReads::Quarters(year.year + 100).isEmpty());
}

TEST_F(TcQuarterReadsTest, HeaderReadsTheStoredTextsAndNullsAsEmpty)
{
    const Node quarter = AddQuarter(AddYear(AddOrg()));
    // There is no where clause, so every quarter row is updated; this test has only one.
    TcDbHelper::Exec("update [quarter] set [pages] = 5, [director] = \"Сидоров\", [date_dir] = \"14.10.2016\", "
                     "[perv_corr] = True, [num_corr] = 2, [gl_buh] = Null, [date_gl_buh] = Null");
    const TcQuarterReads::Card card = TcQuarterReads::Header(quarter.quarter);
    EXPECT_EQ(card.pages, "5");
    EXPECT_EQ(card.director, "Сидоров");
    // In the user's short date format.
    EXPECT_EQ(card.directorDate, QLocale().toString(QDate(2016, 10, 14), QLocale::ShortFormat));
    EXPECT_TRUE(card.corrective);
    EXPECT_EQ(card.correctionNumber, "2");
    EXPECT_EQ(card.booker, "");
    EXPECT_EQ(card.bookerDate, "");
    EXPECT_EQ(card.orgId, quarter.org);
}

TEST_F(TcQuarterReadsTest, SectionsAreThoseOfTheQuarterByOktmo)
{
    const Node quarter = AddQuarter(AddYear(AddOrg()));
    SetOktmo(AddSection(quarter), "80701000");
    SetOktmo(AddSection(quarter), "45301000");
    AddSection(AddQuarter(AddYear({quarter.org}, 2017)));

    DataSet sections;
    TcQuarterReads::OpenAllSections(sections);
    EXPECT_EQ(sections.RecordCount(), 3);
    TcQuarterReads::OpenSections(sections, quarter.quarter);
    ASSERT_EQ(sections.RecordCount(), 2);
    // "45301000" comes first although it was added second, so the list is ordered by the oktmo
    // text.
    EXPECT_EQ(sections.Value(0, sections.FieldIndex("oktmo")).toString(), "45301000");
    EXPECT_EQ(sections.Value(1, sections.FieldIndex("oktmo")).toString(), "80701000");
    EXPECT_GE(sections.FieldIndex("total"), 0);
}

} // namespace
