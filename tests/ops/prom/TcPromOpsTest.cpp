/*
 * Checks operations on fixed sites, which are prom_s rows of an organisation, and on the quarter
 * sites (prom rows) bound to them through id_prom_s, where -1 means unbound. The helpers write
 * rows with direct SQL and read them back the same way or through TcFixedProm::Read, so each check
 * sees what the operation stored. Refusals are checked by comparing row counts before and after,
 * which shows a refused call writes nothing.
 */
#include "ops/prom/TcPromOps.h"

#include "calc/CalcFixture.h"

#include <gtest/gtest.h>

namespace {

// An organisation with one quarter and a second quarter of the same year;
// an air section of territory 71701000 in the first.
class TcPromOpsTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        quarter = AddQuarter(AddYear(AddOrg(), 2016));
        other = AddQuarter(quarter);
        air = AddNv(AddSection(quarter), 1);
    }

    // Inserts a fixed site directly, with street "ул. Первая", registration R-1 and place factor
    // 0.3, in territory 71701000 unless another is given.
    int Fixed(int kind, const QString& name, const QString& oktmo = "71701000") const
    {
        return Insert(
            "prom_s", "id", {"id_org", "type", "oktmo", "name", "address", "regnv", "place_factor"},
            {Num(quarter.org), Num(kind), "\"" + oktmo + "\"", "\"" + name + "\"", "\"ул. Первая\"", "\"R-1\"", "0.3"});
    }

    // Adds a prom row under the nv node and sets its name and id_prom_s; the default -1 leaves it
    // unbound.
    static int Site(const Node& nv, const QString& name, int fixedId = -1)
    {
        const int id = AddSite(nv).prom;
        TcDbHelper::Exec("update [prom] set [name] = \"" + name + "\", [id_prom_s] = " + Num(fixedId)
                         + " where [id] = " + Num(id));
        return id;
    }

    static int BoundTo(int promId)
    {
        return TcDbHelper::ScalarInteger("id_prom_s", "select [id_prom_s] from [prom] where [id] = " + Num(promId));
    }

    static int Count(const QString& table, const QString& condition = QString())
    {
        return TcDbHelper::Count(table, condition);
    }

    // Fills the waste-only fields (R-7, both flags, factor 0.3) for every kind. It also uses an
    // address other than Fixed's, so a save is visible.
    TcFixedProm::TFields Fields(int kind, const QString& name) const
    {
        TcFixedProm::TFields fields;
        fields.orgId = quarter.org;
        fields.kind = kind;
        fields.oktmo = "71701000";
        fields.name = name;
        fields.address = "ул. Вторая";
        fields.regNv = "R-7";
        fields.specPolygon = true;
        fields.promZona = true;
        fields.placeFactor = 0.3;
        return fields;
    }

    Node quarter;
    Node other;
    Node air;
};

// Only a waste object keeps its registration number, characteristics and
// place factor; the other kinds are written without them.
TEST_F(TcPromOpsTest, CreateFixedWritesTheWasteFieldsOfAWasteObjectOnly)
{
    struct Case
    {
        int kind;
        const char* regNv;
        bool flags;
        double placeFactor;
    };
    // Kind 4 reads back R-7, true and 0.3; kinds 1 and 3 read back an empty number, false and 0.
    for (const Case& c : {Case{4, "R-7", true, 0.3}, Case{1, "", false, 0}, Case{3, "", false, 0}}) {
        const int id = TcPromOps::CreateFixed(Fields(c.kind, "Объект " + Num(c.kind)));
        ASSERT_GT(id, 0) << c.kind;
        const TcFixedProm::TFields stored = TcFixedProm::Read(id);
        EXPECT_EQ(stored.kind, c.kind);
        EXPECT_EQ(stored.orgId, quarter.org);
        EXPECT_EQ(stored.name, "Объект " + Num(c.kind));
        EXPECT_EQ(stored.address, "ул. Вторая");
        EXPECT_EQ(stored.regNv, QString::fromUtf8(c.regNv)) << c.kind;
        EXPECT_EQ(stored.specPolygon, c.flags) << c.kind;
        EXPECT_EQ(stored.promZona, c.flags) << c.kind;
        EXPECT_DOUBLE_EQ(stored.placeFactor, c.placeFactor) << c.kind;
    }
}

// The name is taken within one organisation, kind and territory, spaces
// around it ignored; elsewhere it may repeat.
TEST_F(TcPromOpsTest, CreateFixedRefusesANameTakenInTheSameKindAndTerritory)
{
    Fixed(1, "Цех");
    struct Case
    {
        int kind;
        const char* oktmo;
        const char* name;
        bool created;
    };
    // Each case is judged against the kind-1 "Цех" in 71701000. The padded name matches it and is
    // refused, while another kind, another territory or another name is created. Each created row
    // raises the count, so before is taken anew each round.
    const Case cases[] = {{1, "71701000", "  Цех ", false},
                          {3, "71701000", "Цех", true},
                          {1, "71801000", "Цех", true},
                          {1, "71701000", "Цех 2", true}};
    for (const Case& c : cases) {
        const int before = Count("prom_s");
        TcFixedProm::TFields fields = Fields(c.kind, QString::fromUtf8(c.name));
        fields.oktmo = QString::fromLatin1(c.oktmo);
        const int id = TcPromOps::CreateFixed(fields);
        EXPECT_EQ(id > 0, c.created) << c.name << " " << c.kind << " " << c.oktmo;
        EXPECT_EQ(Count("prom_s"), before + (c.created ? 1 : 0)) << c.name;
    }
}

TEST_F(TcPromOpsTest, CreateFixedFromSiteCopiesTheSiteAndBindsIt)
{
    const int site = Site(air, "Котельная");
    // The site's nv kind 1 becomes the fixed kind and its section's territory becomes the oktmo.
    // The new id is written into the site's id_prom_s.
    const int id = TcPromOps::CreateFixedFromSite(quarter.org, site);
    ASSERT_GT(id, 0);
    const TcFixedProm::TFields stored = TcFixedProm::Read(id);
    EXPECT_EQ(stored.name, "Котельная");
    EXPECT_EQ(stored.kind, 1);
    EXPECT_EQ(stored.oktmo, "71701000");
    EXPECT_EQ(stored.orgId, quarter.org);
    EXPECT_EQ(BoundTo(site), id);
}

TEST_F(TcPromOpsTest, CreateFixedFromSiteRefusesATakenNameAndLeavesTheSiteUnbound)
{
    Fixed(1, "Котельная");
    const int site = Site(air, "Котельная");
    const int before = Count("prom_s");
    // 0 means refused: no prom_s row is added and the site keeps -1.
    EXPECT_EQ(TcPromOps::CreateFixedFromSite(quarter.org, site), 0);
    EXPECT_EQ(Count("prom_s"), before);
    EXPECT_EQ(BoundTo(site), -1);
}

TEST_F(TcPromOpsTest, SaveFixedRefusesANameOfAnotherFixedSiteOfTheTerritory)
{
    Fixed(3, "Выпуск 1");
    const int id = Fixed(1, "Цех");
    TcFixedProm::TFields fields = TcFixedProm::Read(id);
    fields.name = "Выпуск 1";
    fields.address = "ул. Новая";
    // "Выпуск 1" is of kind 3, yet the kind-1 site may not take its name here. The refused save
    // changes no field, the address included.
    EXPECT_FALSE(TcPromOps::SaveFixed(id, fields));
    EXPECT_EQ(TcFixedProm::Read(id).name, "Цех");
    EXPECT_EQ(TcFixedProm::Read(id).address, "ул. Первая");

    fields.name = "Цех";
    EXPECT_TRUE(TcPromOps::SaveFixed(id, fields));
    EXPECT_EQ(TcFixedProm::Read(id).address, "ул. Новая");
}

// A fixed site holds one site per quarter.
TEST_F(TcPromOpsTest, BindRefusesASecondSiteOfTheSameQuarter)
{
    const int fixedId = Fixed(1, "Цех");
    Site(air, "Цех", fixedId);
    const int sameQuarter = Site(AddNv(AddSection(quarter), 1), "Цех");
    const int otherQuarter = Site(AddNv(AddSection(other), 1), "Цех");

    // The site in the first quarter already holds fixedId. Another site of that quarter, though in
    // a new section, is therefore refused and stays unbound, while the one in the other quarter
    // binds.
    EXPECT_FALSE(TcPromOps::Bind(sameQuarter, fixedId));
    EXPECT_EQ(BoundTo(sameQuarter), -1);
    EXPECT_TRUE(TcPromOps::Bind(otherQuarter, fixedId));
    EXPECT_EQ(BoundTo(otherQuarter), fixedId);

    TcPromOps::Unbind(otherQuarter);
    EXPECT_EQ(BoundTo(otherQuarter), -1);
}

TEST_F(TcPromOpsTest, RemoveFixedKeepsItsSitesUnbound)
{
    const int fixedId = Fixed(1, "Цех");
    const int site = Site(air, "Цех", fixedId);
    // The prom_s row is deleted, but the prom row stays and its id_prom_s goes back to -1.
    TcPromOps::RemoveFixed(fixedId);
    EXPECT_EQ(Count("prom_s", "where [id] = " + Num(fixedId)), 0);
    EXPECT_EQ(Count("prom", "where [id] = " + Num(site)), 1);
    EXPECT_EQ(BoundTo(site), -1);
}

// A site made from a fixed site takes its fields; a second one in the same
// section is refused with the kind's warning.
TEST_F(TcPromOpsTest, AddSiteMakesOneSiteOfAFixedSitePerSection)
{
    const int fixedId = Fixed(1, "Цех");
    // Called with the air nv's type id and the fixed id. The new prom row takes the fixed site's
    // name and is bound to it.
    const TcCreateProm::TCreated created = TcPromOps::AddSite(air.type, fixedId);
    ASSERT_GT(created.id, 0);
    EXPECT_TRUE(created.warning.isEmpty());
    EXPECT_EQ(BoundTo(created.id), fixedId);
    EXPECT_EQ(TcDbHelper::ScalarString("name", "select [name] from [prom] where [id] = " + Num(created.id)), "Цех");

    const int before = Count("prom");
    // The same nv and fixed id again give id 0, a non-empty warning, and no new prom row.
    const TcCreateProm::TCreated again = TcPromOps::AddSite(air.type, fixedId);
    EXPECT_EQ(again.id, 0);
    EXPECT_FALSE(again.warning.isEmpty());
    EXPECT_EQ(Count("prom"), before);
}

} // namespace
