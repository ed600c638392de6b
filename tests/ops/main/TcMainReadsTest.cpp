#include "ops/main/TcMainReads.h"

#include "base/TcVersion.h"
#include "calc/CalcFixture.h"

#include <gtest/gtest.h>

namespace {

// Two organisations; the first has the quarters 2015/3, 2015/4 and 2016/1,
// inserted out of their order, the second a newer 2017/2.
class TcMainReadsTest : public CalcFixture
{
protected:
    static Node Quarter(Node year, const char* quarter)
    {
        year = AddQuarter(year);
        TcDbHelper::Exec(QStringLiteral("update [quarter] set [quarter] = \"%1\" where [id_quarter] = %2")
                             .arg(QString::fromUtf8(quarter), Num(year.quarter)));
        return year;
    }
};

} // namespace

TEST_F(TcMainReadsTest, TheWindowStartsOnTheFirstOrganisation)
{
    EXPECT_FALSE(TcMainReads::HasOrganisation());
    EXPECT_EQ(TcMainReads::FirstOrgId(), 0);
    const Node first = AddOrg();
    const Node second = AddOrg();
    TcDbHelper::Exec("delete from [org] where [id_org] = " + Num(first.org));
    const Node third = AddOrg();
    EXPECT_TRUE(TcMainReads::HasOrganisation());
    EXPECT_EQ(TcMainReads::FirstOrgId(), second.org);
    EXPECT_LT(second.org, third.org);
}

// The reference database fits when its version, blanks aside, is the
// program's; without the table it is too old.
TEST_F(TcMainReadsTest, ReferenceVersion)
{
    const struct
    {
        QString stored;
        bool current;
    } cases[] = {
        {TcVersion::Program(), true},
        {" " + TcVersion::Program() + " ", true},
        {"3.9.2", false},
        {"", false},
    };
    for (const auto& c : cases) {
        TcDbHelper::SprExec("update [Version] set [Version] = \"" + c.stored + "\"");
        EXPECT_EQ(TcMainReads::ReferenceIsCurrent(), c.current) << c.stored.toStdString();
    }
    TcDbHelper::SprExec("drop table [Version]");
    EXPECT_FALSE(TcMainReads::ReferenceIsCurrent());
}

// The quarter printed from the focused level: the organisation's newest, the
// year's last, the quarter itself; 0 where the branch has none.
TEST_F(TcMainReadsTest, PrintQuarterFollowsTheFocusedLevel)
{
    const Node org = AddOrg();
    const Node y2016 = AddYear(org, 2016);
    const Node y2015 = AddYear(org, 2015);
    const Node q2016 = Quarter(y2016, "1 кв");
    const Node q4 = Quarter(y2015, "4 кв");
    const Node q3 = Quarter(y2015, "3 кв");
    Quarter(AddYear(AddOrg(), 2017), "2 кв");
    const int id = org.org;
    const struct
    {
        const char* name;
        int level;
        int year;
        int quarter;
        int expected;
    } cases[] = {
        {"no focus", -1, -1, -1, q2016.quarter}, {"organisation", 0, -1, -1, q2016.quarter},
        {"year 2015", 1, 2015, -1, q4.quarter},  {"year without quarters", 1, 2014, -1, 0},
        {"quarter 3", 2, 2015, 3, q3.quarter},   {"below the quarter", 5, 2015, 4, q4.quarter},
        {"quarter not made", 2, 2016, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcMainReads::PrintQuarterId(id, c.level, c.year, c.quarter), c.expected) << c.name;
    EXPECT_EQ(TcMainReads::PrintQuarterId(999, 0, -1, -1), 0);
}
