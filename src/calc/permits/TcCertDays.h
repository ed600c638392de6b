#pragma once

#include <QDateTime>

// The day arithmetic of permits. Instants are milliseconds on a plain
// calendar scale (Julian day × 86 400 000 + time of day): no time zone and no
// daylight saving, so every day is exactly 24 hours long. A quarter runs from
// the first day of its first month at 00:00 to the last day of its last month
// at 23:59:59.999; a year likewise. Whole-day counts truncate, so a span that
// ends one millisecond before midnight still counts its last day through the
// "+ 1" of DaysInQuarter and of a period inside the span.
class TcCertDays
{
public:
    using Instant = qint64;

    static constexpr qint64 MsecsPerDay = 86400000;

    static Instant ToInstant(const QDateTime& moment);
    static Instant ToInstant(const QDate& date);

    // |a − b| in whole days, truncated.
    static int DaysBetween(Instant a, Instant b);
    static int DaysInYear(int year);
    // 0 for a quarter number outside 1..4 (a broken quarter text).
    static int DaysInQuarter(int year, int quarter);

    static Instant YearStart(int year);
    static Instant YearEnd(int year);
    static Instant QuarterStart(int year, int quarter);
    static Instant QuarterEnd(int year, int quarter);

    // Days of the period [begin, end] inside the span [spanStart, spanEnd]
    // of spanDays days. Of the rules that apply, the last one wins: a period
    // strictly inside the span counts its own days, inclusive.
    static int DaysIn(Instant begin, Instant end, Instant spanStart, Instant spanEnd, int spanDays);
    static int QuarterDays(Instant begin, Instant end, int year, int quarter);
    static int YearDays(Instant begin, Instant end, int year);

private:
    static bool IsQuarter(int quarter);
};
