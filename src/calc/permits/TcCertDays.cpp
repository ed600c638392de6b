/*
 * Turns dates and date-times into millisecond instants on a Julian-day scale, and counts how many
 * whole days of a period fall inside one calendar year or quarter. QuarterDays and YearDays work
 * out a span's first and last instant and its day count, then pass them to DaysIn, which sorts the
 * period into overlap cases.
 */
#include "calc/permits/TcCertDays.h"

#include <cstdlib>

TcCertDays::Instant TcCertDays::ToInstant(const QDateTime& moment)
{
    return ToInstant(moment.date()) + moment.time().msecsSinceStartOfDay();
}

TcCertDays::Instant TcCertDays::ToInstant(const QDate& date)
{
    return date.toJulianDay() * MsecsPerDay;
}

int TcCertDays::DaysBetween(Instant a, Instant b)
{
    return static_cast<int>(std::llabs(a - b) / MsecsPerDay);
}

int TcCertDays::DaysInYear(int year)
{
    return QDate::isLeapYear(year) ? 366 : 365;
}

int TcCertDays::DaysInQuarter(int year, int quarter)
{
    if (!IsQuarter(quarter))
        return 0;
    // The bounds are one millisecond short of a whole multiple of a day, so the quotient truncates
    // down. For example, Q1 of 2023 runs from Jan 1 00:00 to Mar 31 23:59:59.999, which is 90 days
    // minus 1 ms; that truncates to 89, and the + 1 gives 90.
    return DaysBetween(QuarterEnd(year, quarter), QuarterStart(year, quarter)) + 1;
}

TcCertDays::Instant TcCertDays::YearStart(int year)
{
    return ToInstant(QDate(year, 1, 1));
}

TcCertDays::Instant TcCertDays::YearEnd(int year)
{
    // Taking January 1 of the next year avoids working out December's length. Subtracting 1 ms
    // gives Dec 31 23:59:59.999.
    return ToInstant(QDate(year + 1, 1, 1)) - 1;
}

bool TcCertDays::IsQuarter(int quarter)
{
    return quarter >= 1 && quarter <= 4;
}

TcCertDays::Instant TcCertDays::QuarterStart(int year, int quarter)
{
    // The first month of the quarter is 3q − 2; quarter 2 starts on April 1.
    return ToInstant(QDate(year, 3 * quarter - 2, 1));
}

TcCertDays::Instant TcCertDays::QuarterEnd(int year, int quarter)
{
    const QDate lastMonth(year, 3 * quarter, 1);
    // lastMonth is built only to ask how many days month 3q has. Adding a day less 1 ms moves the
    // instant from 00:00 of that last day to its final millisecond.
    return ToInstant(QDate(year, 3 * quarter, lastMonth.daysInMonth())) + MsecsPerDay - 1;
}

int TcCertDays::DaysIn(Instant begin, Instant end, Instant spanStart, Instant spanEnd, int spanDays)
{
    int days = 0;
    // The conditions don't overlap, and a period wholly outside the span matches none, so it
    // returns 0. In Q1 2023 (90 days), a period from Feb 1 00:00 past Mar 31 gives 90 − 31 = 59. A
    // period from before Jan 1 to Jan 31 00:00 gives 90 − 59 = 31. A period from Feb 1 to Feb 10
    // 00:00 gives 9 + 1 = 10, so an end at midnight counts that day.
    if (begin <= spanStart && end >= spanEnd)
        days = spanDays;
    if (begin <= spanStart && spanStart < end && end < spanEnd)
        days = spanDays - DaysBetween(spanEnd, end);
    if (spanStart < begin && begin < spanEnd && end >= spanEnd)
        days = spanDays - DaysBetween(begin, spanStart);
    if (begin > spanStart && end < spanEnd)
        days = DaysBetween(end, begin) + 1;
    return days;
}

int TcCertDays::QuarterDays(Instant begin, Instant end, int year, int quarter)
{
    if (!IsQuarter(quarter))
        return 0;
    return DaysIn(begin, end, QuarterStart(year, quarter), QuarterEnd(year, quarter), DaysInQuarter(year, quarter));
}

int TcCertDays::YearDays(Instant begin, Instant end, int year)
{
    return DaysIn(begin, end, YearStart(year), YearEnd(year), DaysInYear(year));
}
