/*
 * Checks that TcSmallBusiness::DropWasteMappings removes the certificate bindings of the given
 * organisation's waste sites (NV kind 4) and leaves every other binding in place. Each site is
 * bound to a fresh certificate by inserting a cert_mappings row. The test then looks each binding
 * up by its mapping id.
 */
#include "calc/permits/TcSmallBusiness.h"

#include "calc/CalcFixture.h"

#include <gtest/gtest.h>

class TcSmallBusinessTest : public CalcFixture
{
protected:
    // Inserts a type 1 certificate for the site's organisation, then a cert_mappings row linking
    // the site's prom to it with day counts 365, 90 and 365. It returns the mapping id that Bound
    // later looks up.
    static int Bind(const Node& site)
    {
        const int cert = Insert("certificate", "id", {"id_org", "type"}, {Num(site.org), "1"});
        return Insert("cert_mappings", "id",
                      {"id_prom", "id_cert", "year_days", "quarter_cross_days", "period_cross_days"},
                      {Num(site.prom), Num(cert), "365", "90", "365"});
    }

    // True only while exactly one row with that mapping id remains, and a dropped binding gives 0.
    static bool Bound(int mapping) { return Rows("cert_mappings", "where [id] = " + Num(mapping)) == 1; }
};

// Waste bindings of every period go; air and water bindings and the bindings
// of other organisations stay.
TEST_F(TcSmallBusinessTest, DropsTheWasteBindingsOfTheOrganisationOnly)
{
    const Node org = AddOrg();
    const Node section2015 = AddSection(AddQuarter(AddYear(org, 2015)));
    const Node section2016 = AddSection(AddQuarter(AddYear(org, 2016)));
    const int waste2015 = Bind(AddSite(AddNv(section2015, 4)));
    const int waste2016 = Bind(AddSite(AddNv(section2016, 4)));
    const int air = Bind(AddSite(AddNv(section2016, 1)));
    const int water = Bind(AddSite(AddNv(section2016, 3)));
    // This binding belongs to a second organisation, so it must survive a drop scoped to org.org.
    const int foreignWaste = Bind(AddSite(AddNv(AddSection(AddQuarter(AddYear(AddOrg(), 2016))), 4)));

    TcSmallBusiness::DropWasteMappings(org.org);

    EXPECT_FALSE(Bound(waste2015));
    EXPECT_FALSE(Bound(waste2016));
    EXPECT_TRUE(Bound(air));
    EXPECT_TRUE(Bound(water));
    EXPECT_TRUE(Bound(foreignWaste));
}
