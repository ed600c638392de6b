#include "ops/tree/TcTreeReads.h"

#include "calc/hierarchy/TcNodeLevel.h"
#include "ops/org/TcOrganisationReads.h"
#include "ops/tree/TreeFixture.h"

#include <gtest/gtest.h>

namespace {

using TcTreeReadsTest = TreeFixture;

// One row as "key parent text", with " +" when expanded and " unbound" for an
// unbound site.
QStringList Lines(const std::vector<TcTreeRow>& rows)
{
    QStringList lines;
    for (const TcTreeRow& row : rows)
        lines << QString::number(row.key) + ' ' + QString::number(row.parent) + ' ' + row.text
                     + (row.expanded ? " +" : "") + (row.unbound ? " unbound" : "");
    return lines;
}

QString Line(int key, int parent, const QString& text, const char* marks = "")
{
    return QString::number(key) + ' ' + QString::number(parent) + ' ' + text + QString::fromLatin1(marks);
}

} // namespace

// Each level of the organisation in the order it is listed in within its
// parent, with the owner's key, stored state and the unbound mark; nothing of
// the other organisation.
TEST_F(TcTreeReadsTest, LevelRowsOfTheOrganisation)
{
    TcDbHelper::Exec("update [quarter] set [expanded] = -1 where [id_quarter] = " + Num(data.q2.quarter));
    const Standard& d = data;
    const int org = d.org.org;
    const struct
    {
        int level;
        QStringList lines;
    } cases[] = {
        {TcNodeLevel::Year, {Line(d.y2015.year, org, "2015"), Line(d.y2016.year, org, "2016")}},
        {TcNodeLevel::Quarter,
         {Line(d.q1.quarter, d.y2016.year, "1 кв"), Line(d.q2.quarter, d.y2016.year, "2 кв", " +"),
          Line(d.q2015.quarter, d.y2015.year, "4 кв")}},
        {TcNodeLevel::OktmoSection,
         {Line(d.s2.object, d.q1.quarter, "71702000"), Line(d.s1.object, d.q1.quarter, "71701000")}},
        {TcNodeLevel::NvSection,
         {Line(d.air.type, d.s1.object, "1. Атмосфера"), Line(d.water.type, d.s1.object, "3. Вода")}},
        {TcNodeLevel::Site,
         {Line(d.siteB.prom, d.water.type, "Выпуск Б"), Line(d.siteA.prom, d.water.type, "Выпуск А", " unbound"),
          Line(d.airSite.prom, d.air.type, "Площадка 1")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lines(TcTreeReads::LevelRows(c.level, TcNodeLevel::Year, org)), c.lines) << c.level;
}

// A quarter added to the tree reads its own sections and what lies below
// them, not those of the other quarters.
TEST_F(TcTreeReadsTest, LevelRowsBelowOneQuarter)
{
    const int q1 = data.q1.quarter;
    EXPECT_EQ(Lines(TcTreeReads::LevelRows(TcNodeLevel::OktmoSection, TcNodeLevel::OktmoSection, q1)),
              (QStringList{Line(data.s2.object, q1, "71702000"), Line(data.s1.object, q1, "71701000")}));
    EXPECT_EQ(TcTreeReads::LevelRows(TcNodeLevel::Site, TcNodeLevel::OktmoSection, q1).size(), 3U);
    EXPECT_TRUE(TcTreeReads::LevelRows(TcNodeLevel::OktmoSection, TcNodeLevel::OktmoSection, data.q2.quarter).empty());
    EXPECT_TRUE(TcTreeReads::LevelRows(TcNodeLevel::Site, TcNodeLevel::OktmoSection, data.q2015.quarter).empty());
}

TEST_F(TcTreeReadsTest, OrganisationNameAndState)
{
    TcDbHelper::Exec("update [org] set [expanded] = -1 where [id_org] = " + Num(data.org.org));
    EXPECT_EQ(TcOrganisationReads::Name(data.org.org), QStringLiteral("ООО «Северная тундра»"));
    EXPECT_TRUE(TcTreeReads::OrgExpanded(data.org.org));
    EXPECT_FALSE(TcTreeReads::OrgExpanded(other.org));
    EXPECT_EQ(TcOrganisationReads::Name(999), QString());
    EXPECT_FALSE(TcTreeReads::OrgExpanded(999));
}

// What a node added to the tree reads of its record, at each level, and the
// answer for a record that is not there.
TEST_F(TcTreeReadsTest, RecordReads)
{
    const Standard& d = data;
    const struct
    {
        int level;
        int key;
        int parent;
        QString text;
        int year;
        int quarter;
    } cases[] = {
        {TcNodeLevel::Year, d.y2015.year, d.org.org, "2015", 2015, -1},
        {TcNodeLevel::Quarter, d.q2.quarter, d.y2016.year, "2 кв", 2016, 2},
        {TcNodeLevel::Quarter, d.q2015.quarter, d.y2015.year, "4 кв", 2015, 4},
        {TcNodeLevel::OktmoSection, d.s1.object, d.q1.quarter, "71701000", 2016, 1},
        {TcNodeLevel::NvSection, d.water.type, d.s1.object, "3. Вода", 2016, 1},
        {TcNodeLevel::Site, d.siteA.prom, d.water.type, "Выпуск А", 2016, 1},
        {TcNodeLevel::Site, 999, -1, "", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.key);
        EXPECT_EQ(TcTreeReads::ParentKey(c.level, c.key), c.parent);
        EXPECT_EQ(TcTreeReads::Text(c.level, c.key), c.text);
        EXPECT_EQ(TcTreeReads::Year(c.level, c.key), c.year);
        if (c.level >= TcNodeLevel::Quarter) {
            EXPECT_EQ(TcTreeReads::QuarterNumber(c.level, c.key), c.quarter);
        }
    }
}

TEST_F(TcTreeReadsTest, KindAndBindingOfNewNodes)
{
    EXPECT_EQ(TcTreeReads::NvKind(data.water.type), 3);
    EXPECT_EQ(TcTreeReads::NvKind(data.air.type), 1);
    EXPECT_EQ(TcTreeReads::NvKind(999), -1);
    EXPECT_TRUE(TcTreeReads::Unbound(data.siteA.prom));
    EXPECT_FALSE(TcTreeReads::Unbound(data.siteB.prom));
    EXPECT_TRUE(TcTreeReads::Unbound(999));
}
