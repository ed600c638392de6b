/*
 * Tests the two tree listings of an organisation's sites, grouped by kind and then by territory.
 * Dynamic lists quarterly sites that are not bound to a fixed site. Static lists fixed sites with
 * a count of their bound quarterly sites. SetUp puts each quarterly site under its own section,
 * whose oktmo sets the site's territory, and binds two air sites to one fixed air site. Both
 * listings take an OKTMO filter and a kind filter; an empty string and -1 return everything.
 */
#include "calc/hierarchy/TcPromTree.h"

#include "calc/CalcFixture.h"

#include <gtest/gtest.h>

namespace {

// One organisation with air and waste sites in two territories over two
// quarters, and a second organisation whose sites never show.
class TcPromTreeTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        org = AddOrg().org;
        const Node year = AddYear({org}, 2016);
        const Node q1 = AddQuarter(year);
        const Node q2 = AddQuarter(year);
        // Quarters otherwise share the name "1 кв"; renaming the second lets the listing show
        // which quarter a site is in.
        TcDbHelper::Exec("update [quarter] set [quarter] = \"2 кв\" where [id_quarter] = " + Num(q2.quarter));
        fixedAir = Fixed(org, 1, "71702000", "Цех");
        Fixed(org, 4, "71701000", "Полигон");
        Fixed(AddOrg().org, 1, "71701000", "Чужой");
        // airB2 is created before airB1, so the expected order airB1, airB2 is not the order of
        // insertion.
        airB2 = Site(Nv(q2, "71702000", 1), "Котельная", -1);
        airB1 = Site(Nv(q1, "71702000", 1), "Котельная", -1);
        airA1 = Site(Nv(q1, "71701000", 1), "Склад", -1);
        // These two air sites link to fixedAir, so Dynamic leaves them out. The second lies in a
        // third territory, yet Static still counts it, giving bound 2.
        Site(Nv(q1, "71701000", 1), "Цех", fixedAir);
        Site(Nv(q2, "71703000", 1), "Цех", fixedAir);
        Site(Nv(q1, "71701000", 3), "Выпуск", -1);
        quarter1 = q1.quarter;
    }

    // Makes a new section per call with its oktmo set, then an nv of the given kind under it.
    static Node Nv(const Node& quarter, const QString& oktmo, int kind)
    {
        const Node section = AddSection(quarter);
        TcDbHelper::Exec("update [object] set [oktmo] = \"" + oktmo + "\" where [id_object] = " + Num(section.object));
        return AddNv(section, kind);
    }

    static int Fixed(int orgId, int kind, const QString& oktmo, const QString& name)
    {
        return Insert("prom_s", "id", {"id_org", "type", "oktmo", "name"},
                      {Num(orgId), Num(kind), "\"" + oktmo + "\"", "\"" + name + "\""});
    }

    static int Site(const Node& nv, const QString& name, int fixedId)
    {
        const int id = AddSite(nv).prom;
        TcDbHelper::Exec("update [prom] set [name] = \"" + name + "\", [id_prom_s] = " + Num(fixedId)
                         + " where [id] = " + Num(id));
        return id;
    }

    int org = 0;
    int fixedAir = 0;
    int airA1 = 0;
    int airB1 = 0;
    int airB2 = 0;
    int quarter1 = 0;
};

TEST_F(TcPromTreeTest, DynamicListsUnboundSitesByKindAndTerritory)
{
    const QList<TcPromTree::TKind> kinds = TcPromTree::Dynamic(org, QString(), -1);
    ASSERT_EQ(kinds.size(), 2); // no unbound waste site
    // Kinds come in ascending order, and within air the territories come in ascending oktmo order.
    EXPECT_EQ(kinds[0].kind, 1);
    ASSERT_EQ(kinds[0].territories.size(), 2);
    EXPECT_EQ(kinds[0].territories[0].oktmo, "71701000");
    ASSERT_EQ(kinds[0].territories[0].sites.size(), 1);
    EXPECT_EQ(kinds[0].territories[0].sites[0].id, airA1);
    // Each entry carries its quarter's id, name and year alongside the site's own id and name.
    EXPECT_EQ(kinds[0].territories[0].sites[0].quarterId, quarter1);
    const auto& second = kinds[0].territories[1].sites;
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[0].id, airB1);
    EXPECT_EQ(second[0].quarter, "1 кв");
    EXPECT_EQ(second[0].year, 2016);
    EXPECT_EQ(second[1].id, airB2);
    EXPECT_EQ(second[1].name, "Котельная");
    EXPECT_EQ(kinds[1].kind, 3);

    // Filtering by territory and kind leaves the single unbound air site in 71701000.
    const QList<TcPromTree::TKind> filtered = TcPromTree::Dynamic(org, "71701000", 1);
    ASSERT_EQ(filtered.size(), 1);
    ASSERT_EQ(filtered[0].territories.size(), 1);
    EXPECT_EQ(filtered[0].territories[0].sites[0].id, airA1);
    // With no match the result is empty rather than holding a kind with no territories.
    EXPECT_TRUE(TcPromTree::Dynamic(org, "71701000", 4).isEmpty());
}

TEST_F(TcPromTreeTest, StaticListsFixedSitesWithTheirBoundQuarters)
{
    const QList<TcPromTree::TKind> kinds = TcPromTree::Static(org, QString(), -1);
    // Three kinds are listed. Kind 3 has no fixed site yet still appears, with no territories.
    ASSERT_EQ(kinds.size(), 3);
    EXPECT_EQ(kinds[1].kind, 3);
    EXPECT_TRUE(kinds[1].territories.isEmpty());
    ASSERT_EQ(kinds[0].territories.size(), 1);
    EXPECT_EQ(kinds[0].territories[0].oktmo, "71702000");
    EXPECT_EQ(kinds[0].territories[0].sites[0].id, fixedAir);
    EXPECT_EQ(kinds[0].territories[0].sites[0].bound, 2);
    // The other organisation's fixed site never appears, and the waste site has no bound quarterly
    // sites.
    EXPECT_EQ(kinds[2].territories[0].sites[0].name, "Полигон");
    EXPECT_EQ(kinds[2].territories[0].sites[0].bound, 0);

    // With the 71701000 filter the air kind stays but holds no territories, since fixedAir lies in
    // 71702000.
    const QList<TcPromTree::TKind> filtered = TcPromTree::Static(org, "71701000", 1);
    ASSERT_EQ(filtered.size(), 1);
    EXPECT_TRUE(filtered[0].territories.isEmpty());
}

} // namespace
