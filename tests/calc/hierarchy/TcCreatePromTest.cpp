/*
 * Tests site creation. Fixed sites in prom_s belong to an organisation and a territory. Quarterly
 * sites in prom are made from a fixed site under an nv, and nv rows themselves come from
 * TcCreateNv; the tests also cover TcNvKind's word lookups. SetUp gives the fixture's section a
 * coefficient set that kOwnFactors lists as text in column order, so copies of it can be
 * recognised. Text and Factors read one column, or the eight coefficient columns, of a row by id.
 * Most texts carry double quotes to check that they reach storage unchanged.
 */
#include "calc/hierarchy/TcCreateProm.h"

#include "base/TcSqlLiteral.h"
#include "calc/CalcFixture.h"
#include "calc/hierarchy/TcCreateNv.h"
#include "calc/hierarchy/TcNvKind.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// A coefficient set unlike the defaults, so that a copy is told apart.
const QStringList kOwnFactors{"1", "1", "12", "70", "0.5", "0.8", "-1", "0.25"};

class TcCreatePromTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        section = AddSection(AddQuarter(AddYear(AddOrg())));
        TcDbHelper::Exec(
            "update [object] set [cb1] = 1, [cb2] = 1, [atmosphere_factor_id] = 12, [water_factor_id] = 70, "
            "[cf] = 0.5, [rbK] = 0.8, [rbk_enabled] = -1, [s_dop] = 0.25 where [id_object] = "
            + Num(section.object));
    }

    // key defaults to "id"; type_nv rows are keyed by id_type instead.
    static QString Text(const QString& table, const QString& column, int id, const QString& key = "id")
    {
        return TcDbHelper::ScalarString(column, "select [" + column + "] from [" + table + "] where [" + key
                                                    + "] = " + Num(id));
    }

    // The eight coefficient columns of a row as text.
    static QStringList Factors(const QString& table, const QString& key, int id)
    {
        QStringList values;
        for (const QString& column : FactorColumns())
            values << QString::number(Double(table, column, id, key));
        return values;
    }

    Node section;
};

TEST_F(TcCreatePromTest, SqlEscDoublesEveryQuote)
{
    // Each quote becomes two, so the empty pair at the end turns into four quotes and the text is
    // otherwise unchanged.
    EXPECT_EQ(TcCreateProm::SqlEsc("Цех \"А\" и \"\""), "Цех \"\"А\"\" и \"\"\"\"");
    EXPECT_EQ(TcCreateProm::SqlEsc("без кавычек"), "без кавычек");
}

TEST_F(TcCreatePromTest, FixedSiteKeepsQuotesOfEveryText)
{
    const QString name = "Цех \"Северный\"";
    // Arguments after the organisation are: oktmo, place factor, regnv, two flags, address, name
    // and kind. The first flag lands in spec_polygon and the second in prom_zona, stored as -1 for
    // true and 0 for false.
    const int id = TcCreateProm::CreateFixedPromplace(section.org, "71\"701", 0.3, "РН-\"1\"", true, false,
                                                      "ул. \"Лесная\", 1", name, 4);
    // The returned id is that of the newest prom_s row.
    EXPECT_EQ(id, TcDbHelper::ScalarInteger("id", "select max([id]) as id from [prom_s]"));
    EXPECT_EQ(Text("prom_s", "name", id), name);
    EXPECT_EQ(Text("prom_s", "oktmo", id), "71\"701");
    EXPECT_EQ(Text("prom_s", "address", id), "ул. \"Лесная\", 1");
    EXPECT_EQ(Text("prom_s", "regnv", id), "РН-\"1\"");
    // Double also reads flags, ids and kind here, since each comparison is against a whole number.
    EXPECT_EQ(Double("prom_s", "spec_polygon", id), -1);
    EXPECT_EQ(Double("prom_s", "prom_zona", id), 0);
    EXPECT_EQ(Double("prom_s", "place_factor", id), 0.3);
    EXPECT_EQ(Double("prom_s", "type", id), 4);
    EXPECT_EQ(Double("prom_s", "id_org", id), section.org);
}

TEST_F(TcCreatePromTest, PromExistsMatchesTrimmedNameTerritoryKindAndOrganisation)
{
    TcCreateProm::CreateFixedPromplace(section.org, "71701000", 0, "", false, false, "", " Цех \"А\" ", 1);
    EXPECT_TRUE(TcCreateProm::PromExists(section.org, "71701000", "Цех \"А\"", 1));
    // The stored name had surrounding spaces and this query adds spaces and a tab. Both sides are
    // trimmed before the comparison, while inner characters must match exactly.
    EXPECT_TRUE(TcCreateProm::PromExists(section.org, "71701000", "  Цех \"А\"\t", 1));
    // Territory, kind and organisation must each match.
    EXPECT_FALSE(TcCreateProm::PromExists(section.org, "71701001", "Цех \"А\"", 1));
    EXPECT_FALSE(TcCreateProm::PromExists(section.org, "71701000", "Цех \"А\"", 3));
    EXPECT_FALSE(TcCreateProm::PromExists(section.org + 1, "71701000", "Цех \"А\"", 1));
    // Dropping the inner quotes makes a different name.
    EXPECT_FALSE(TcCreateProm::PromExists(section.org, "71701000", "Цех А", 1));
}

TEST_F(TcCreatePromTest, SiteFromAFixedSiteInheritsTheSectionsSetWithANewUuid)
{
    // An nv of kind 4 under the section, then a fixed site of the same kind with both flags true.
    const int nv = TcCreateNv::Create(section.object, 4);
    const int fixed = TcCreateProm::CreateFixedPromplace(section.org, "71701000", 0.3, "РН \"7\"", true, true,
                                                         "Адрес \"1\"", "Полигон \"Южный\"", 4);
    // TCreated pairs an id with a warning. Success means a positive id and an empty warning.
    const TcCreateProm::TCreated created = TcCreateProm::CreatePromplace(nv, fixed);
    ASSERT_GT(created.id, 0);
    EXPECT_TRUE(created.warning.isEmpty());
    EXPECT_EQ(created.id, TcDbHelper::ScalarInteger("id", "select max([id]) as id from [prom]"));
    EXPECT_EQ(Text("prom", "name", created.id), "Полигон \"Южный\"");
    EXPECT_EQ(Text("prom", "address", created.id), "Адрес \"1\"");
    EXPECT_EQ(Text("prom", "regnv", created.id), "РН \"7\"");
    // Both flags arrive as -1, and the fixed site's place factor is copied into factor_place.
    EXPECT_EQ(Double("prom", "prom_zona", created.id), -1);
    EXPECT_EQ(Double("prom", "spec_polygon", created.id), -1);
    EXPECT_EQ(Double("prom", "factor_place", created.id), 0.3);
    // The new row links to the fixed site and the nv, and takes the object, quarter, year and
    // organisation ids of the nv's section.
    EXPECT_EQ(Double("prom", "id_prom_s", created.id), fixed);
    EXPECT_EQ(Double("prom", "id_type", created.id), nv);
    EXPECT_EQ(Double("prom", "id_object", created.id), section.object);
    EXPECT_EQ(Double("prom", "id_quarter", created.id), section.quarter);
    EXPECT_EQ(Double("prom", "id_year", created.id), section.year);
    EXPECT_EQ(Double("prom", "id_org", created.id), section.org);
    // Coefficients equal the set SetUp wrote to the section.
    EXPECT_EQ(Factors("prom", "id", created.id), kOwnFactors);

    const QString uuid = Text("prom", "uuid", created.id);
    // The uuid is 32 lowercase hex digits with no hyphens.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(uuid).hasMatch()) << uuid.toStdString();
    const int otherFixed = TcCreateProm::CreateFixedPromplace(section.org, "71701000", 1, "", false, false, "",
                                                              "Второй", 4);
    const int other = TcCreateProm::CreatePromplace(nv, otherFixed).id;
    // A second site under the same nv gets a different uuid, so the value is generated per row.
    EXPECT_NE(Text("prom", "uuid", other), uuid);
}

TEST_F(TcCreatePromTest, ASecondSiteOfOneFixedSiteIsRefused)
{
    // Expected refusal text for each kind; only the word naming the site differs between them.
    const struct
    {
        int num;
        const char* warning;
    } kinds[] = {
        {1, "В текущем квартале уже имеется экземпляр промплощадку."},
        {3, "В текущем квартале уже имеется экземпляр выпуск."},
        {4, "В текущем квартале уже имеется экземпляр объект НВ."},
    };
    for (const auto& k : kinds) {
        const int nv = TcCreateNv::Create(section.object, k.num);
        const int fixed = TcCreateProm::CreateFixedPromplace(section.org, "71701000", 1, "", false, false, "", "Цех",
                                                             k.num);
        ASSERT_GT(TcCreateProm::CreatePromplace(nv, fixed).id, 0);
        // InstanceExists is true once a site links this nv to this fixed site.
        EXPECT_TRUE(TcCreateProm::InstanceExists(nv, fixed));
        const int sites = Rows("prom");
        // The repeat returns id 0 with the warning, and the unchanged row count shows nothing was
        // inserted.
        const TcCreateProm::TCreated again = TcCreateProm::CreatePromplace(nv, fixed);
        EXPECT_EQ(again.id, 0);
        EXPECT_EQ(again.warning, QString::fromUtf8(k.warning));
        EXPECT_EQ(Rows("prom"), sites);
    }
}

TEST_F(TcCreatePromTest, FixedSiteFromAQuarterlySite)
{
    const Node site = AddSite(AddNv(section, 4));
    // Doubled quotes inside the literal store single quote characters, so the name reads back as
    // Склад "Б".
    TcDbHelper::Exec("update [prom] set [name] = \"Склад \"\"Б\"\"\", [address] = \"Адрес\", [regnv] = \"РН\", "
                     "[prom_zona] = -1, [spec_polygon] = 0, [factor_place] = 0.3 where [id] = "
                     + Num(site.prom));
    // Name, address, both flags and the place factor are copied from the quarterly site. regnv
    // comes back empty even though the quarterly site held "РН".
    const int fixed = TcCreateProm::CreateFixedPromplaceByDynamic(site.prom);
    EXPECT_EQ(Text("prom_s", "name", fixed), "Склад \"Б\"");
    EXPECT_EQ(Text("prom_s", "address", fixed), "Адрес");
    EXPECT_EQ(Text("prom_s", "oktmo", fixed), "71701000");
    EXPECT_EQ(Text("prom_s", "regnv", fixed), "");
    EXPECT_EQ(Double("prom_s", "type", fixed), 4);
    EXPECT_EQ(Double("prom_s", "id_org", fixed), section.org);
    EXPECT_EQ(Double("prom_s", "prom_zona", fixed), -1);
    EXPECT_EQ(Double("prom_s", "spec_polygon", fixed), 0);
    EXPECT_EQ(Double("prom_s", "place_factor", fixed), 0.3);
    // The new fixed site is found by PromExists under its stored, unescaped name.
    EXPECT_TRUE(TcCreateProm::PromExists(section.org, "71701000", "Склад \"Б\"", 4));
}

TEST_F(TcCreatePromTest, NvSectionsOnePerKindWithTheSectionsSet)
{
    // Expected title and hoz value per kind: transport and waste have hoz -1, air and water 0.
    const struct
    {
        int num;
        const char* title;
        int hoz;
    } kinds[] = {{1, "1. Атмосфера", 0}, {2, "2. Транспорт", -1}, {3, "3. Вода", 0}, {4, "4. Отходы", -1}};
    for (const auto& k : kinds) {
        const int id = TcCreateNv::Create(section.object, k.num);
        ASSERT_GT(id, 0) << k.title;
        // Find returns the id that Create produced for that kind.
        EXPECT_EQ(TcCreateNv::Find(section.object, k.num), id);
        EXPECT_EQ(Text("type_nv", "type", id, "id_type"), QString::fromUtf8(k.title));
        EXPECT_EQ(Double("type_nv", "num", id, "id_type"), k.num);
        EXPECT_EQ(Double("type_nv", "hoz", id, "id_type"), k.hoz) << k.title;
        // proizv is -1 for every kind.
        EXPECT_EQ(Double("type_nv", "proizv", id, "id_type"), -1) << k.title;
        EXPECT_EQ(Double("type_nv", "id_quarter", id, "id_type"), section.quarter);
        EXPECT_EQ(Factors("type_nv", "id_type", id), kOwnFactors) << k.title;
        // A second one of the kind is not made.
        EXPECT_EQ(TcCreateNv::Create(section.object, k.num), 0);
    }
    EXPECT_EQ(Rows("type_nv"), 4);

    // A transport row under the kind 2 nv, which Remove must delete along with the nv.
    AddRow("transport",
           Node{section.org, section.year, section.quarter, section.object, TcCreateNv::Find(section.object, 2)},
           {"fuel_kind", "total"}, {"\"Бензин\"", "0"});
    // Remove returns a positive value, deletes the nv together with its transport rows, and leaves
    // the other three nv rows. A second call finds nothing and returns 0.
    EXPECT_GT(TcCreateNv::Remove(section.object, 2), 0);
    EXPECT_EQ(TcCreateNv::Find(section.object, 2), 0);
    EXPECT_EQ(Rows("transport"), 0);
    EXPECT_EQ(Rows("type_nv"), 3);
    EXPECT_EQ(TcCreateNv::Remove(section.object, 2), 0);
}

TEST(TcNvKindTest, Words)
{
    // RemoveQuestion puts the kind's bare name, without its number, in quotes.
    EXPECT_EQ(TcNvKind::RemoveQuestion(3), "Удалить раздел \"Вода\" ?");
    EXPECT_EQ(TcNvKind::Title(2), "2. Транспорт");
    // SiteWord is empty for transport, while kind 4 has a word. Name is empty for a kind number
    // such as 5.
    EXPECT_EQ(TcNvKind::SiteWord(2), "");
    EXPECT_EQ(TcNvKind::SiteWord(4), "объект НВ");
    EXPECT_EQ(TcNvKind::Name(5), "");
}

} // namespace
