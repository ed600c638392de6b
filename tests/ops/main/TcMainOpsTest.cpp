#include "ops/main/TcMainOps.h"

#include "calc/CalcFixture.h"

#include <gtest/gtest.h>

namespace {

using TcMainOpsTest = CalcFixture;

const QStringList kInput{"fact_emmision", "ust_pdv",        "ust_vsv",    "norm_pay_pdv",
                         "norm_pay_vsv",  "factor_norm",    "factor_gas", "factor_ecol",
                         "addit_factor2", "addit_factor12", "factor_infl"};
// 10 t emitted over a permit of 4 t and a temporary one of 3 t.
const QStringList kValues{"10", "4", "3", "100", "500", "5", "1", "1", "1", "1", "1"};

} // namespace

// After the permit manager the focused site's rows are paid within the
// permits as they are now; the other sites' rows are left alone.
TEST_F(TcMainOpsTest, RecountSiteRecomputesItsRowsOnly)
{
    const Node nv = AddNv(AddSection(AddQuarter(AddYear(AddOrg()))), 1);
    const Node site = AddSite(nv);
    const Node neighbour = AddSite(nv);
    const int row = AddRow("atmosphere", site, kInput, kValues);
    const int untouched = AddRow("atmosphere", neighbour, kInput, kValues);

    TcMainOps::RecountSite(site.prom);

    EXPECT_DOUBLE_EQ(Double("atmosphere", "incl_pdv", row), 4);
    EXPECT_DOUBLE_EQ(Double("atmosphere", "incl_slv", row), 3);
    EXPECT_DOUBLE_EQ(Double("atmosphere", "total", row), 9400);
    EXPECT_DOUBLE_EQ(Double("atmosphere", "total", untouched), 0);
}
