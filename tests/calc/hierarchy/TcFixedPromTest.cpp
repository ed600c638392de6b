/*
 * Tests editing and removing fixed sites (prom_s rows) and their links to quarterly sites. SetUp
 * builds a kind 4 quarterly site, inserts a matching fixed site whose text values are written as
 * quoted SQL literals, and binds the two. BoundTo reads back a quarterly site's id_prom_s. Read
 * and Save round-trip a TFields record, and the remaining tests cover name clashes, removal,
 * unbinding and the place factor rule.
 */
#include "calc/hierarchy/TcFixedProm.h"

#include "calc/CalcFixture.h"

#include <gtest/gtest.h>

namespace {

class TcFixedPromTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        site = AddSite(AddNv(AddSection(AddQuarter(AddYear(AddOrg()))), 4));
        // Insert returns the new row's id. place_factor is left unset, and Read later reports it
        // as 1.0.
        fixedId = Insert("prom_s", "id", {"id_org", "type", "oktmo", "name", "address", "regnv"},
                         {Num(site.org), "4", "\"71701000\"", "\"Полигон\"", "\"ул. Первая\"", "\"R\""});
        TcFixedProm::Bind(site.prom, fixedId);
    }

    static int BoundTo(int promId)
    {
        return TcDbHelper::ScalarInteger("id_prom_s", "select [id_prom_s] from [prom] where [id] = " + Num(promId));
    }

    Node site;
    int fixedId = 0;
};

TEST_F(TcFixedPromTest, SaveWritesTheWasteFieldsAndKeepsQuotes)
{
    TcFixedProm::TFields fields = TcFixedProm::Read(fixedId);
    EXPECT_EQ(fields.orgId, site.org);
    EXPECT_EQ(fields.kind, 4);
    EXPECT_EQ(fields.oktmo, "71701000");
    EXPECT_EQ(fields.regNv, "R");
    // Every editable field of a kind 4 site is changed, so the round trip shows that each one is
    // written.
    fields.name = "Полигон \"Север\"";
    fields.address = "ул. Вторая";
    fields.regNv = "R-2";
    fields.promZona = true;
    fields.specPolygon = true;
    fields.placeFactor = 0.3;
    TcFixedProm::Save(fixedId, fields);
    const TcFixedProm::TFields read = TcFixedProm::Read(fixedId);
    EXPECT_EQ(read.name, "Полигон \"Север\"");
    EXPECT_EQ(read.address, "ул. Вторая");
    EXPECT_EQ(read.regNv, "R-2");
    EXPECT_TRUE(read.promZona);
    EXPECT_TRUE(read.specPolygon);
    EXPECT_DOUBLE_EQ(read.placeFactor, 0.3);
}

TEST_F(TcFixedPromTest, SaveOfAnotherKindWritesNameAndAddressOnly)
{
    // With kind 1, Save writes only name and address. regNv keeps "R" and placeFactor keeps 1.0
    // rather than the 0.3 given.
    TcDbHelper::Exec("update [prom_s] set [type] = 1 where [id] = " + Num(fixedId));
    TcFixedProm::TFields fields = TcFixedProm::Read(fixedId);
    fields.name = "Цех";
    fields.regNv = "changed";
    fields.placeFactor = 0.3;
    TcFixedProm::Save(fixedId, fields);
    const TcFixedProm::TFields read = TcFixedProm::Read(fixedId);
    EXPECT_EQ(read.name, "Цех");
    EXPECT_EQ(read.regNv, "R");
    EXPECT_DOUBLE_EQ(read.placeFactor, 1.0);
}

TEST_F(TcFixedPromTest, NameUsedComparesTrimmedNamesOfOtherSitesOfTheTerritory)
{
    const int other = Insert("prom_s", "id", {"id_org", "type", "oktmo", "name"},
                             {Num(site.org), "1", "\"71701000\"", "\" Цех \""});
    // The stored " Цех " clashes with "Цех  " because both sides are trimmed. The last argument
    // names the row to exclude from the search.
    EXPECT_TRUE(TcFixedProm::NameUsed(site.org, "71701000", "Цех  ", fixedId));
    // Excluding the clashing row itself leaves only "Полигон", so there is no clash.
    EXPECT_FALSE(TcFixedProm::NameUsed(site.org, "71701000", "Цех", other));
    // A different territory or organisation never clashes.
    EXPECT_FALSE(TcFixedProm::NameUsed(site.org, "71702000", "Цех", fixedId));
    EXPECT_FALSE(TcFixedProm::NameUsed(site.org + 1, "71701000", "Цех", fixedId));
}

TEST_F(TcFixedPromTest, RemoveKeepsTheQuarterlySitesUnbound)
{
    const int row = AddRow("garbage", site, {}, {});
    EXPECT_TRUE(TcFixedProm::HoldsQuarter(fixedId, site.quarter));
    // Remove deletes the fixed site and sets the bound quarterly site's link to -1, but keeps that
    // site and its garbage row.
    TcFixedProm::Remove(fixedId);
    EXPECT_EQ(TcDbHelper::Count("prom_s", QString()), 0);
    EXPECT_EQ(BoundTo(site.prom), -1);
    EXPECT_EQ(TcDbHelper::Count("garbage", "where [id] = " + Num(row)), 1);
    // HoldsQuarter is false once the fixed site is gone.
    EXPECT_FALSE(TcFixedProm::HoldsQuarter(fixedId, site.quarter));
}

TEST_F(TcFixedPromTest, UnbindAndMatchingFactor)
{
    TcFixedProm::Unbind(site.prom);
    EXPECT_EQ(BoundTo(site.prom), -1);
    // The factor is 0.3 only when both flags are true, and 1.0 when either is false.
    EXPECT_DOUBLE_EQ(TcFixedProm::MatchingPlaceFactor(true, true), 0.3);
    EXPECT_DOUBLE_EQ(TcFixedProm::MatchingPlaceFactor(true, false), 1.0);
    EXPECT_DOUBLE_EQ(TcFixedProm::MatchingPlaceFactor(false, true), 1.0);
}

} // namespace
