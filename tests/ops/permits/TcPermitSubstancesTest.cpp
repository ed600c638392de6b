/*
 * Checks the operations on a permit's own list of substances or waste kinds: reading the permit
 * header, adding, changing and removing rows, and opening them as an editable data set. The tests
 * expect type 1 rows in atmosphere_cert, type 3 rows in water_cert and type 4 rows in waste_cert.
 * Add and Change calls return an empty string on success and a user message when the permit
 * already lists the item. The id of the row just added comes from LastRowId.
 */
#include "ops/permits/TcPermitSubstances.h"

#include "base/TcError.h"
#include "calc/PermitFixture.h"
#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

namespace {

class TcPermitSubstancesTest : public PermitFixture
{
protected:
    static int Rows(const QString& table, int certId)
    {
        return TcDbHelper::Count(table, "where [id_cert] = " + Num(certId));
    }

    // Reads the column as text, so numbers compare as strings such as "0" or "602".
    static QString Column(const QString& table, const QString& column, int rowId)
    {
        return TcDbHelper::ScalarString(column,
                                        "select [" + column + "] from [" + table + "] where [id] = " + Num(rowId));
    }

    // Inserts an organisation's own waste kind into custom_fkko and returns its id;
    // TcSqlLiteral::Text forms the quoted values.
    static int CustomWaste(const QString& fkko, const QString& name)
    {
        return Insert("custom_fkko", "id", {"fkko", "name"}, {TcSqlLiteral::Text(fkko), TcSqlLiteral::Text(name)});
    }
};

TEST_F(TcPermitSubstancesTest, ReadNamesAPermitOrALimit)
{
    // Types 1 and 3 are both headed as a permit with "выдано", and type 4 as a limit with "выдан".
    // The lifetime line is the same for all three.
    const struct
    {
        int type;
        const char* heading;
    } cases[] = {{1, "Разрешение № 5-А, выдано 01.01.2016"},
                 {3, "Разрешение № 5-А, выдано 01.01.2016"},
                 {4, "Лимит № 5-А, выдан 01.01.2016"}};
    for (const auto& c : cases) {
        const TcPermitSubstances::TPermit permit = TcPermitSubstances::Read(
            Permit("2016-01-01", "2020-12-31", c.type, "5-А"));
        EXPECT_EQ(permit.type, c.type);
        EXPECT_EQ(permit.Heading(), QString::fromUtf8(c.heading));
        EXPECT_EQ(permit.Lifetime(), "Срок действия: с 01.01.2016 по 31.12.2020");
    }
    // 9999 is an id the test expects no permit to have, and Read throws TcError for it.
    EXPECT_THROW(TcPermitSubstances::Read(9999), TcError);
}

// An air or water substance is listed once per permit; the same substance
// in another permit is no duplicate.
TEST_F(TcPermitSubstancesTest, ASubstanceIsListedOncePerPermit)
{
    // The same checks run for the air table (type 1) and the water table (type 3).
    for (const auto& [type, table] : {std::pair{1, QString("atmosphere_cert")}, std::pair{3, QString("water_cert")}}) {
        const int cert = Permit("2016-01-01", "2016-12-31", type);
        const int other = Permit("2016-01-01", "2016-12-31", type);
        EXPECT_EQ(TcPermitSubstances::AddSubstance(cert, 11, "Азота диоксид", 301), QString());
        EXPECT_EQ(TcPermitSubstances::AddSubstance(other, 11, "Азота диоксид", 301), QString());
        EXPECT_EQ(TcPermitSubstances::AddSubstance(cert, 11, "Азота диоксид", 301),
                  "Вещество \"Азота диоксид\" уже присутствует в разрешении.");
        EXPECT_EQ(TcPermitSubstances::AddSubstance(cert, 12, "Сажа", 328), QString());
        EXPECT_EQ(Rows(table, cert), 2);
        EXPECT_EQ(TcPermitSubstances::Count(cert, type), 2);

        const int row = TcPermitSubstances::LastRowId(cert);
        EXPECT_EQ(Column(table, "name", row), "Сажа");
        // A new row starts with amount "0", in pdv for air and in pds for water.
        EXPECT_EQ(Column(table, type == 1 ? "pdv" : "pds", row), "0");
        // Back to a substance the permit holds: refused, the row unchanged.
        EXPECT_EQ(TcPermitSubstances::ChangeSubstance(cert, row, 11, "Азота диоксид", 301),
                  "Вещество \"Азота диоксид\" уже присутствует в разрешении.");
        // Changing a row to the substance it already holds is accepted, so the duplicate check
        // leaves out the row itself. The change to Бензол then rewrites name, code and
        // id_substance together.
        EXPECT_EQ(TcPermitSubstances::ChangeSubstance(cert, row, 12, "Сажа", 328), QString());
        EXPECT_EQ(TcPermitSubstances::ChangeSubstance(cert, row, 13, "Бензол", 602), QString());
        EXPECT_EQ(Column(table, "name", row), "Бензол");
        EXPECT_EQ(Column(table, "code", row), "602");
        EXPECT_EQ(Column(table, "id_substance", row), "13");
    }
}

// A catalogue waste is stored under its catalogue title, the organisation's
// own one under its own name and key; each once per limit.
TEST_F(TcPermitSubstancesTest, AWasteKindIsListedOncePerLimit)
{
    const int cert = Permit("2016-01-01", "2016-12-31", 4);
    // Takes the first non-group code of the fkko reference in code order, and its title, which a
    // catalogue row is expected to store as its name.
    const QString fkko = TcDbHelper::SprScalarString("fkko", "select top 1 [fkko] from [fkko] where [is_group] = 0 "
                                                             "order by [fkko]");
    const QString title = TcDbHelper::SprScalarString("title",
                                                      "select [title] from [fkko] where [fkko] = \"" + fkko + "\"");
    const int custom = CustomWaste("99999999999", "Свой отход");
    // A catalogue waste has the flag false, the code, and -1 for no custom id. An own waste has
    // the flag true, no code, and the custom_fkko id.
    const TcPermitSubstances::TWaste catalogue{false, fkko, -1};
    const TcPermitSubstances::TWaste own{true, QString(), custom};

    EXPECT_EQ(TcPermitSubstances::AddWaste(cert, catalogue), QString());
    const int catalogueRow = TcPermitSubstances::LastRowId(cert);
    EXPECT_EQ(TcPermitSubstances::AddWaste(cert, own), QString());
    const int ownRow = TcPermitSubstances::LastRowId(cert);
    EXPECT_EQ(Column("waste_cert", "name", catalogueRow), title);
    EXPECT_EQ(Column("waste_cert", "is_custom", catalogueRow), "0");
    EXPECT_EQ(Column("waste_cert", "name", ownRow), "Свой отход");
    EXPECT_EQ(Column("waste_cert", "fkko", ownRow), "99999999999");
    EXPECT_EQ(Column("waste_cert", "id_custom_fkko", ownRow), Num(custom));

    EXPECT_EQ(TcPermitSubstances::AddWaste(cert, catalogue),
              "Вещество \"" + title + "\" уже присутствует в разрешении (лимите).");
    // The own-waste message says "сертификате" where the catalogue one says "разрешении"; the test
    // expects each text exactly.
    EXPECT_EQ(TcPermitSubstances::AddWaste(cert, own),
              "Вещество \"Свой отход\" уже присутствует в сертификате (лимите).");
    // A row may keep its own waste kind, not take another row's.
    EXPECT_EQ(TcPermitSubstances::ChangeWaste(cert, ownRow, own), QString());
    EXPECT_EQ(TcPermitSubstances::ChangeWaste(cert, ownRow, catalogue),
              "Вещество \"" + title + "\" уже присутствует в разрешении (лимите).");
    EXPECT_EQ(Rows("waste_cert", cert), 2);
    EXPECT_EQ(Column("waste_cert", "name", ownRow), "Свой отход");
}

TEST_F(TcPermitSubstancesTest, RemoveTakesOnlyTheRowOfThatPermit)
{
    const int cert = Permit("2016-01-01", "2016-12-31", 1);
    const int other = Permit("2016-01-01", "2016-12-31", 1);
    TcPermitSubstances::AddSubstance(cert, 11, "Азота диоксид", 301);
    const int row = TcPermitSubstances::LastRowId(cert);
    TcPermitSubstances::AddSubstance(other, 11, "Азота диоксид", 301);

    // The row belongs to cert, so removing it under other leaves it in place; Remove needs both
    // the permit and the row id to match.
    TcPermitSubstances::Remove(other, row);
    EXPECT_EQ(Rows("atmosphere_cert", cert), 1);
    TcPermitSubstances::Remove(cert, row);
    EXPECT_EQ(Rows("atmosphere_cert", cert), 0);
    EXPECT_EQ(Rows("atmosphere_cert", other), 1);
}

// The editor's list writes a typed amount back into the kind's table.
TEST_F(TcPermitSubstancesTest, TheOpenedListWritesAmountsBack)
{
    const int cert = Permit("2016-01-01", "2016-12-31", 3);
    TcPermitSubstances::AddSubstance(cert, 11, "Нефть", 1);
    DataSet rows;
    // Open fills the data set from the permit record read back. For water it includes the vss
    // column, and a posted pds edit is written to water_cert.
    TcPermitSubstances::Open(rows, TcPermitSubstances::Read(cert));
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_GE(rows.FieldIndex("vss"), 0);
    rows.Edit();
    rows.FieldByName("pds").SetExtended(2.5L);
    rows.Post();
    EXPECT_DOUBLE_EQ(Double("water_cert", "pds", TcPermitSubstances::LastRowId(cert)), 2.5);
}

} // namespace
