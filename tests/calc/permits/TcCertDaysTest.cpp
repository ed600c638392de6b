/*
 * Checks TcCertDays, the date arithmetic behind the day counts of bindings. Dates become Instants,
 * millisecond counts with no time zone. Quarter and year ends are Instants one millisecond before
 * the next start. DaysBetween and QuarterDays work on these and drop partial days.
 */
#include "calc/permits/TcCertDays.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

using D = TcCertDays;

D::Instant At(int y, int m, int d)
{
    return D::ToInstant(QDate(y, m, d));
}

TEST(TcCertDaysTest, QuartersAndYearsCountTheirDays)
{
    const struct
    {
        int year;
        int quarter;
        int days;
    } cases[] = {{2018, 1, 90}, {2018, 2, 91}, {2018, 3, 92}, {2018, 4, 92},
                 {2020, 1, 91}, {2100, 1, 90}, {2000, 1, 91}};
    // Q1 has 91 days only in leap years: 2020 and 2000, but not 2100; 1900 has 365 days for the
    // same reason.
    for (const auto& c : cases)
        EXPECT_EQ(D::DaysInQuarter(c.year, c.quarter), c.days) << c.year << " Q" << c.quarter;
    EXPECT_EQ(D::DaysInYear(2018), 365);
    EXPECT_EQ(D::DaysInYear(2020), 366);
    EXPECT_EQ(D::DaysInYear(1900), 365);
    // Quarters outside 1 to 4 give 0 days rather than failing.
    EXPECT_EQ(D::DaysInQuarter(2018, 0), 0);
    EXPECT_EQ(D::DaysInQuarter(2018, 5), 0);
}

TEST(TcCertDaysTest, DaysBetweenTruncatesTheAbsoluteDifference)
{
    // QuarterEnd is the last millisecond of 31.03, so the span from 01.01 00:00 is 89 days and a
    // fraction, truncated to 89.
    EXPECT_EQ(D::DaysBetween(D::QuarterEnd(2018, 1), D::QuarterStart(2018, 1)), 89);
    EXPECT_EQ(D::DaysBetween(At(2018, 1, 1), At(2018, 2, 15)), 45);
    EXPECT_EQ(D::DaysBetween(At(2018, 2, 15), At(2018, 1, 1)), 45);
    // Less than a day apart counts as 0.
    EXPECT_EQ(D::DaysBetween(D::YearEnd(2018), At(2018, 12, 31)), 0);
    EXPECT_EQ(D::QuarterEnd(2018, 1) + 1, D::QuarterStart(2018, 2));
    EXPECT_EQ(D::YearEnd(2018) + 1, D::YearStart(2019));
}

// Each rule on its own, the quarter being Q1 2018 (90 days); the periods are
// whole dates at 00:00 as permits hold them.
TEST(TcCertDaysTest, FiveRulesLastOneWins)
{
    // Ending 28.02 00:00 leaves 31 days and a fraction to the quarter's end, so 90 − 31 = 59;
    // ending 31.03 00:00 leaves under a day, 90 − 0 = 90; 01.02 to 10.02 is 9 whole days plus one.
    const struct
    {
        const char* name;
        D::Instant begin;
        D::Instant end;
        int days;
    } cases[] = {
        {"covers the quarter", At(2017, 12, 1), At(2018, 5, 1), 90},
        {"ends inside: 90 − 31 whole days after 28.02", At(2017, 12, 1), At(2018, 2, 28), 59},
        {"begins inside: 90 − 45", At(2018, 2, 15), At(2018, 5, 1), 45},
        {"inside: both ends count", At(2018, 2, 1), At(2018, 2, 10), 10},
        {"before the quarter", At(2017, 1, 1), At(2017, 12, 31), 0},
        {"after the quarter", At(2018, 4, 1), At(2018, 12, 31), 0},
        {"ends on the first day at 00:00", At(2017, 1, 1), At(2018, 1, 1), 0},
        {"a single day at the start: no rule applies", At(2018, 1, 1), At(2018, 1, 1), 0},
        {"ends on the last day", At(2018, 1, 1), At(2018, 3, 31), 90},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D::QuarterDays(c.begin, c.end, 2018, 1), c.days) << c.name;
}

// Instants carry no time zone: a span over a daylight-saving change still
// has whole days.
TEST(TcCertDaysTest, InstantsIgnoreDaylightSaving)
{
    // The Sunday between these dates is a daylight-saving change in much of Europe; measured in
    // local time the span would be an hour short and truncate to 1.
    const QDateTime beforeChange(QDate(2018, 3, 24), QTime(0, 0));
    const QDateTime afterChange(QDate(2018, 3, 26), QTime(0, 0));
    EXPECT_EQ(D::DaysBetween(D::ToInstant(beforeChange), D::ToInstant(afterChange)), 2);
    // Noon lies half a day of milliseconds after midnight, so Instants keep the time of day.
    EXPECT_EQ(D::ToInstant(QDateTime(QDate(2018, 1, 1), QTime(12, 0))) - At(2018, 1, 1), D::MsecsPerDay / 2);
}

} // namespace
