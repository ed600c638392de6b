/*
 * Checks the lists of organisations, years and quarters. Each entry pairs a key with its text.
 * Organisations come by key, years by number and quarters by text, in ascending or descending
 * order. AddNamedOrg and AddNamedQuarter insert rows with a chosen text plus the default
 * coefficient columns the tables require.
 */
#include "ops/org/TcOrganisationReads.h"

#include "base/TcSqlLiteral.h"
#include "calc/CalcFixture.h"

using Entry = TcOrganisationReads::Entry;
using Order = TcOrganisationReads::Order;

class TcOrganisationReadsTest : public CalcFixture
{
protected:
    static int AddNamedOrg(const QString& name)
    {
        // The name goes through TcSqlLiteral::Text, so names with quotes or apostrophes can be
        // stored.
        return Insert("org", "id_org", QStringList{"name"} + FactorColumns(),
                      QStringList{TcSqlLiteral::Text(name)} + DefaultFactors());
    }
    static int AddNamedQuarter(const Node& year, const QString& text)
    {
        // The quarter row holds its organisation, its year and its display text.
        return Insert("quarter", "id_quarter", QStringList{"id_org", "id_year", "quarter"} + FactorColumns(),
                      QStringList{Num(year.org), Num(year.year), TcSqlLiteral::Text(text)} + DefaultFactors());
    }
};

TEST_F(TcOrganisationReadsTest, OrganisationsByKeyWithTheirNames)
{
    // With no organisations the list is empty.
    EXPECT_TRUE(TcOrganisationReads::List().isEmpty());
    const int zeta = AddNamedOrg("ООО \"Зета\"");
    const int alpha = AddNamedOrg("АО д'Альфа");
    // Zeta was inserted first and comes first despite its name, because the list follows the key,
    // not the name.
    EXPECT_EQ(TcOrganisationReads::List(), (QVector<Entry>{{zeta, "ООО \"Зета\""}, {alpha, "АО д'Альфа"}}));
    EXPECT_EQ(TcOrganisationReads::Name(alpha), "АО д'Альфа");
    // An unknown id gives an empty name.
    EXPECT_EQ(TcOrganisationReads::Name(alpha + 100), "");
}

// The years of one organisation by number and the quarters of one year by
// text, either way round; another organisation's and year's stay out.
TEST_F(TcOrganisationReadsTest, YearsAndQuartersInEitherOrder)
{
    const Node org = AddOrg();
    const Node late = AddYear(org, 2024);
    const Node early = AddYear(org, 2019);
    // A third year of another organisation, which must not appear.
    AddYear(AddOrg(), 2020);
    EXPECT_EQ(TcOrganisationReads::Years(org.org, Order::Ascending),
              (QVector<Entry>{{early.year, "2019"}, {late.year, "2024"}}));
    EXPECT_EQ(TcOrganisationReads::Years(org.org, Order::Descending),
              (QVector<Entry>{{late.year, "2024"}, {early.year, "2019"}}));

    // Inserted in reverse, so the order comes from the read, not from insertion.
    const int second = AddNamedQuarter(late, "2 квартал");
    const int first = AddNamedQuarter(late, "1 квартал");
    // The early year's quarter stays out of the late year's list.
    AddNamedQuarter(early, "3 квартал");
    EXPECT_EQ(TcOrganisationReads::Quarters(late.year, Order::Ascending),
              (QVector<Entry>{{first, "1 квартал"}, {second, "2 квартал"}}));
    EXPECT_EQ(TcOrganisationReads::Quarters(late.year, Order::Descending),
              (QVector<Entry>{{second, "2 квартал"}, {first, "1 квартал"}}));
    // An unknown year gives an empty list.
    EXPECT_TRUE(TcOrganisationReads::Quarters(late.year + 100, Order::Ascending).isEmpty());
}
