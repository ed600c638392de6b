/*
 * Checks that TcReportFormat turns numbers, dates and booleans into fixed report texts. Fixed
 * rounds the double as it is stored, so values such as 2.675 that are stored just below a half
 * round down. General gives the shortest text, and none of the texts depend on the locale.
 */
#include "reports/TcReportFormat.h"

#include "support/LocaleScope.h"

#include <gtest/gtest.h>

namespace {

TEST(TcReportFormat, FixedRoundsHalvesAwayFromZeroOnTheStoredValue)
{
    struct Case
    {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {12.5, 2, "12.50"},
        {1500, 2, "1500.00"},
        {0, 2, "0.00"},
        {0.125, 2, "0.13"},   // an exact half goes up
        {-0.125, 2, "-0.13"}, // and away from zero below it
        {2.675, 2, "2.67"},   // stored a little below the half
        {1.005, 2, "1.00"},   // likewise
        {-0.004, 2, "0.00"},  // no "-0.00"
        {0.0625, 3, "0.063"},
        {12.3456, 3, "12.346"},
        {5e-7, 6, "0.000000"}, // stored below the half
        {0.000001, 6, "0.000001"},
        {1.1234567, 7, "1.1234567"},
        {0.000123456789012, 12, "0.000123456789"},
        {0.1, 12, "0.100000000000"},
        {123456789.125, 2, "123456789.13"},
        {1e15, 2, "1000000000000000.00"},
        {-1234.5, 0, "-1235"},
    };
    // The streamed value and decimals name the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(TcReportFormat::Fixed(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
}

TEST(TcReportFormat, GeneralIsTheShortestForm)
{
    EXPECT_EQ(TcReportFormat::General(1500), "1500");
    EXPECT_EQ(TcReportFormat::General(1234.5), "1234.5");
    // The binary sum is not exactly 38.45, yet General gives the short form.
    EXPECT_EQ(TcReportFormat::General(38.06 + 0.39), "38.45");
    EXPECT_EQ(TcReportFormat::General(0), "0");
}

TEST(TcReportFormat, NoTextFollowsTheLocale)
{
    // Under a Russian locale the output still uses a dot, no digit grouping and ISO dates.
    const LocaleScope russian(LocaleScope::Russian());
    EXPECT_EQ(TcReportFormat::Fixed(12.5, 2), "12.50");
    EXPECT_EQ(TcReportFormat::Fixed(1234567.5, 2), "1234567.50");
    EXPECT_EQ(TcReportFormat::General(1234.5), "1234.5");
    EXPECT_EQ(TcReportFormat::Date(QDate(2016, 3, 1)), "2016-03-01");
}

TEST(TcReportFormat, BooleansAndIntegers)
{
    EXPECT_EQ(TcReportFormat::Boolean(true), "true");
    EXPECT_EQ(TcReportFormat::Boolean(false), "false");
    EXPECT_EQ(TcReportFormat::Integer(-1), "-1");
}

}
