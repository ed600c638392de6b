/*
 * Checks creating, saving and removing bindings of an organisation. Create stores the particulars
 * together with a default coefficient set, and a failure of the coefficient update leaves no row.
 * Save compares a model read before editing with the new particulars and writes only the fields
 * the user changed. Turning on small business drops the permit bindings of waste sites.
 * Particulars builds one complete set of fields, and BoundSite builds a site of a given NV kind
 * bound to a certificate.
 */
#include "ops/org/TcOrgOps.h"

#include "calc/CalcFixture.h"
#include "model/TOrgModel.h"
#include "support/EngineFault.h"

#include <gtest/gtest.h>

namespace {

class TcOrgOpsTest : public CalcFixture
{
protected:
    // Every field is filled, so each one can be checked after Create.
    static TcOrgOps::Particulars Particulars()
    {
        TcOrgOps::Particulars org;
        org.title = "ООО \"Тундра\"";
        org.inn = "7707083893";
        org.kpp = "773601001";
        org.agencyId = 36;
        org.oktmo = "71701000";
        org.addressIndex = "625000";
        org.addressRegion = "Тюмень";
        org.addressStreet = "Ленина, 1";
        org.phone = "222";
        org.directorName = "Директоров";
        org.bookerName = "Бухгалтерова";
        org.orgType = 2;
        org.industryType = 1;
        org.smallBusiness = true;
        return org;
    }

    static QString Text(int orgId, const QString& column)
    {
        // Reads one column of the organisation row as text.
        return TcDbHelper::ScalarString(column, "select [" + column + "] from [org] where [id_org] = " + Num(orgId));
    }

    // A site of the kind under a new quarter of the organisation, bound to a
    // permit; returns the binding's id.
    static int BoundSite(int orgId, int num)
    {
        // AddYear({orgId}) builds a node that names only the organisation, so the new year is
        // placed under it.
        const Node site = AddSite(AddNv(AddSection(AddQuarter(AddYear({orgId}))), num));
        const int cert = Insert("certificate", "id", {"id_org", "type"}, {Num(orgId), "1"});
        return Insert("cert_mappings", "id",
                      {"id_prom", "id_cert", "year_days", "quarter_cross_days", "period_cross_days"},
                      {Num(site.prom), Num(cert), "365", "90", "365"});
    }
};

TEST_F(TcOrgOpsTest, CreateStoresTheParticularsWithTheDefaultCoefficients)
{
    const int id = TcOrgOps::Create(Particulars());
    ASSERT_GT(id, 0);
    const struct
    {
        const char* column;
        const char* value;
    } expected[] = {
        {"name", "ООО \"Тундра\""}, {"inn", "7707083893"},      {"kpp", "773601001"},
        {"id_agency", "36"},        {"oktmo", "71701000"},      {"telephone", "222"},
        {"director", "Директоров"}, {"gl_buh", "Бухгалтерова"}, {"type", "opo"},
        {"type_prod", "2"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(Text(id, e.column), QString::fromUtf8(e.value)) << e.column;
    EXPECT_NE(Double("org", "small_business", id, "id_org"), 0);
    // A 32-character uuid is generated for the new organisation.
    EXPECT_EQ(Text(id, "uuid").size(), 32);
    // The default set of a new organisation: ecological region 8, river row 66.
    EXPECT_EQ(Double("org", "atmosphere_factor_id", id, "id_org"), 8);
    EXPECT_EQ(Double("org", "water_factor_id", id, "id_org"), 66);
}

// The coefficient set is written after the row: its failure takes the new
// row back.
TEST_F(TcOrgOpsTest, AFailingCreateLeavesNoOrganisation)
{
    {
        FailingTrigger refuse("UPDATE", "org");
        EXPECT_ANY_THROW(TcOrgOps::Create(Particulars()));
    }
    // Rows counts 0, so even the inserted row was rolled back.
    EXPECT_EQ(Rows("org"), 0);
}

// Only what the user changed is written: a column another window changed
// meanwhile keeps that change.
TEST_F(TcOrgOpsTest, SaveWritesOnlyWhatChanged)
{
    const int id = TcOrgOps::Create(Particulars());
    // The model snapshot stands for what the edit window read. Save compares the particulars
    // against it, not against the current row.
    const std::unique_ptr<TOrgModel> before = TOrgModel::Get(id);
    // Another writer changes two columns after the snapshot was taken.
    TcDbHelper::Exec("update [org] set [telephone] = \"333\", [director] = \"Петров\" where [id_org] = " + Num(id));

    TcOrgOps::Particulars changed = Particulars();
    changed.title = "АО \"Тундра\"";
    changed.directorName = "Новиков";
    TcOrgOps::Save(*before, changed);
    EXPECT_EQ(Text(id, "name"), "АО \"Тундра\"");
    EXPECT_EQ(Text(id, "director"), "Новиков");
    // Traced: telephone is "222" both in the snapshot and in the particulars, so Save skips it and
    // the "333" written by the other writer stays. The director differed from the snapshot, so
    // "Новиков" replaced "Петров".
    EXPECT_EQ(Text(id, "telephone"), "333");
}

TEST_F(TcOrgOpsTest, SaveOfASmallBusinessDropsItsWasteBindingsOnly)
{
    TcOrgOps::Particulars particulars = Particulars();
    particulars.smallBusiness = false;
    const int id = TcOrgOps::Create(particulars);
    // A waste site (kind 4) and an air site (kind 1), each with its own binding.
    const int waste = BoundSite(id, 4);
    const int air = BoundSite(id, 1);
    const std::unique_ptr<TOrgModel> before = TOrgModel::Get(id);

    TcOrgOps::Save(*before, particulars);
    // While smallBusiness stays false, no binding is touched.
    EXPECT_EQ(Rows("cert_mappings"), 2);

    particulars.smallBusiness = true;
    TcOrgOps::Save(*before, particulars);
    // Turning small business on removes the kind 4 binding, and the kind 1 binding survives.
    EXPECT_EQ(Rows("cert_mappings", "where [id] = " + Num(waste)), 0);
    EXPECT_EQ(Rows("cert_mappings", "where [id] = " + Num(air)), 1);
}

// The row is written after the bindings went: its failure brings them back.
TEST_F(TcOrgOpsTest, AFailingSaveKeepsTheBindingsAndTheRow)
{
    TcOrgOps::Particulars particulars = Particulars();
    particulars.smallBusiness = false;
    const int id = TcOrgOps::Create(particulars);
    BoundSite(id, 4);
    const std::unique_ptr<TOrgModel> before = TOrgModel::Get(id);
    particulars.smallBusiness = true;
    particulars.title = "Другая";
    {
        FailingTrigger refuse("UPDATE", "org");
        EXPECT_ANY_THROW(TcOrgOps::Save(*before, particulars));
    }
    // The waste binding that Save would drop is still there.
    EXPECT_EQ(Rows("cert_mappings"), 1);
    EXPECT_EQ(Text(id, "name"), "ООО \"Тундра\"");
}

} // namespace
