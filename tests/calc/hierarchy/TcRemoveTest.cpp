#include "calc/hierarchy/TcRemove.h"

#include "base/TcError.h"
#include "calc/CalcFixture.h"
#include "platform/jet/JetDatabase.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

const QStringList kTables{"org",         "year",          "quarter",         "object", "type_nv",
                          "prom",        "atmosphere",    "transport",       "water",  "garbage",
                          "certificate", "cert_mappings", "atmosphere_cert", "prom_s", "local_config"};

// Two organisations. The first has two years; its first year two quarters;
// its first quarter two OKTMO sections. Every section is full: an air NV
// section with two sites of one row each, a transport section with one row,
// a water and a waste section with one site and one row each. The first
// organisation also has a permit bound to a site, a fixed site and a
// setting of its own.
class TcRemoveTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        org = AddOrg();
        year = AddYear(org, 2018);
        quarter = AddQuarter(year);
        section = FillSection(AddSection(quarter));
        FillSection(AddSection(quarter));
        FillSection(AddSection(AddQuarter(year)));
        FillSection(AddSection(AddQuarter(AddYear(org, 2019))));
        FillSection(AddSection(AddQuarter(AddYear(AddOrg(), 2018))));

        const int cert = Insert("certificate", "id", {"id_org", "type"}, {Num(org.org), "1"});
        Insert("atmosphere_cert", "id", {"id_cert", "name", "code", "pdv", "vsv"},
               {Num(cert), "\"Сажа\"", "0", "1", "1"});
        Insert("cert_mappings", "id", {"id_prom", "id_cert", "year_days", "quarter_cross_days", "period_cross_days"},
               {Num(section.prom), Num(cert), "365", "90", "365"});
        Insert("prom_s", "id", {"id_org", "type", "name"}, {Num(org.org), "1", "\"Цех\""});
        Insert("local_config", "id_org", {"key", "id_org", "value"},
               {"\"small_business_seen\"", Num(org.org), "\"1\""});
        before = Counts();
    }

    Node FillSection(const Node& owner)
    {
        const Node air = AddNv(owner, 1);
        const Node airSite = AddSite(air);
        AddRow("atmosphere", airSite, {"name"}, {"\"Сажа\""});
        AddRow("atmosphere", AddSite(air), {"name"}, {"\"Сажа\""});
        AddRow("transport", AddNv(owner, 2), {"fuel_kind", "total"}, {"\"Бензин\"", "0"});
        AddRow("water", AddSite(AddNv(owner, 3)), {"name"}, {"\"Нефть\""});
        AddRow("garbage", AddSite(AddNv(owner, 4)), {"name"}, {"\"Лом\""});
        return {owner.org, owner.year, owner.quarter, owner.object, air.type, airSite.prom};
    }

    static QMap<QString, int> Counts()
    {
        QMap<QString, int> counts;
        for (const QString& table : kTables)
            counts[table] = Rows(table);
        return counts;
    }

    Node org, year, quarter, section;
    QMap<QString, int> before;
};

// The rows each removal takes, counted from the tree above; the tables not
// named keep every row.
TEST_F(TcRemoveTest, RemovesTheNodeWithEverythingBelowIt)
{
    const struct
    {
        int level;
        QMap<QString, int> removed;
    } cases[] = {
        {5, {{"prom", 1}, {"atmosphere", 1}}},
        {4, {{"type_nv", 1}, {"prom", 2}, {"atmosphere", 2}}},
        {3,
         {{"object", 1},
          {"type_nv", 4},
          {"prom", 4},
          {"atmosphere", 2},
          {"transport", 1},
          {"water", 1},
          {"garbage", 1}}},
        {2,
         {{"quarter", 1},
          {"object", 2},
          {"type_nv", 8},
          {"prom", 8},
          {"atmosphere", 4},
          {"transport", 2},
          {"water", 2},
          {"garbage", 2}}},
        {1,
         {{"year", 1},
          {"quarter", 2},
          {"object", 3},
          {"type_nv", 12},
          {"prom", 12},
          {"atmosphere", 6},
          {"transport", 3},
          {"water", 3},
          {"garbage", 3}}},
        {0,
         {{"org", 1},
          {"year", 2},
          {"quarter", 3},
          {"object", 4},
          {"type_nv", 16},
          {"prom", 16},
          {"atmosphere", 8},
          {"transport", 4},
          {"water", 4},
          {"garbage", 4}}},
    };
    const int ids[] = {org.org, year.year, quarter.quarter, section.object, section.type, section.prom};
    JetDatabase* db = TcDbHelper::GetConnection();
    for (const auto& c : cases) {
        // Each case is undone before the next one.
        db->BeginTransaction();
        TcRemove::Remove(ids[c.level], c.level);
        const QMap<QString, int> after = Counts();
        db->Rollback();
        for (const QString& table : kTables)
            EXPECT_EQ(after[table], before[table] - c.removed.value(table))
                << "level " << c.level << ": " << table.toStdString();
    }
    EXPECT_EQ(Counts(), before);
}

TEST_F(TcRemoveTest, AFailingStatementLeavesEverythingAsItWas)
{
    // Removing an OKTMO section ends with its NV sections: without that
    // table the last statement fails after all the others have run.
    TcDbHelper::Exec("drop table [type_nv]");
    QMap<QString, int> expected = before;
    expected.remove("type_nv");
    EXPECT_ANY_THROW(TcRemove::Remove(section.object, 3));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(Rows(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(TcRemoveTest, AnUnknownLevelRemovesNothing)
{
    EXPECT_THROW(TcRemove::Remove(org.org, 6), TcError);
    EXPECT_THROW(TcRemove::Remove(org.org, -1), TcError);
    EXPECT_EQ(Counts(), before);
}

} // namespace
