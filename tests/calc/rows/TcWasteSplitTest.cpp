#include "calc/rows/TcWasteSplit.h"

#include <gtest/gtest.h>

namespace {

// Placement, limit and the above-limit amount recognised so far, split by hand.
TEST(TcWasteSplitTest, SplitsAtTheLimitOrTheRecognisedAmount)
{
    const struct
    {
        const char* name;
        long double placed, limit, recognised, within, above;
    } cases[] = {
        {"nothing recognised, above the limit", 10, 6, 0, 6, 4},
        {"nothing recognised, within the limit", 5, 6, 0, 5, 0},
        {"exactly the limit", 6, 6, 0, 6, 0},
        {"excess 4 larger than 2 recognised", 10, 6, 2, 6, 4},
        {"excess 4 equal to 4 recognised", 10, 6, 4, 6, 4},
        {"5 recognised larger than excess 4", 10, 6, 5, 5, 5},
        {"within the limit, 2 recognised", 10, 12, 2, 8, 2},
        {"recognised more than placed", 4, 10, 6, 0, 4},
        {"negative recognised counts as none", 10, 6, -1, 6, 4},
        {"decimals", 0.3L, 0.1L, 0, 0.1L, 0.2L},
    };
    for (const auto& c : cases) {
        const TcWasteSplit split = TcWasteSplit::Of(c.placed, c.limit, c.recognised);
        EXPECT_NEAR(static_cast<double>(split.Within), static_cast<double>(c.within), 1e-15) << c.name;
        EXPECT_NEAR(static_cast<double>(split.Above), static_cast<double>(c.above), 1e-15) << c.name;
    }
}

// Column 8 is short when it holds less than this period placed above the
// limit; the amounts are compared as stored (normalised).
TEST(TcWasteSplitTest, Column8ShortOfThePeriodsExcess)
{
    const struct
    {
        double factOverlim, placed, limit;
        bool isShort;
    } cases[] = {
        {1, 10, 5, true}, {5, 10, 5, false}, {6, 10, 5, false},
        {0, 4, 5, false}, {0, 5.5, 5, true}, {0.3, 0.4, 0.1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcWasteSplit::AboveShort(c.factOverlim, c.placed, c.limit), c.isShort)
            << c.factOverlim << " " << c.placed << " " << c.limit;
}

} // namespace
