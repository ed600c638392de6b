#pragma once

#include <QString>

// Years and quarters of an organisation. A new year takes the organisation's
// coefficient set (not the previous year's); a new quarter takes its year's
// set. The years a user may create are those the reference table [infl]
// knows, since every substance row needs the inflation coefficient of its year.
class TcCreatePeriod
{
public:
    struct YearRange
    {
        int first = 0;
        int last = 0;
        bool Contains(int year) const { return year >= first && year <= last; }
    };

    // The smallest and the largest year of [infl].
    static YearRange InflationYears();

    // The organisation has a year row with that number.
    static bool YearExists(int orgId, int year);
    // Inserts the year with the organisation's coefficient set; returns its
    // [id_year]. The caller checks the number first (YearExists, range).
    static int CreateYear(int orgId, int year);

    // "1 кв" .. "4 кв".
    static QString QuarterText(int quarter);
    // The [id_quarter] of the year's quarter; 0 when there is none.
    static int FindQuarter(int yearId, int quarter);
    // Inserts the quarter (1..4) under the year with the year's keys and
    // coefficient set, as a primary report without signatories; returns its
    // [id_quarter]. Raises TcError for a quarter outside 1..4 or a year that
    // does not exist.
    static int CreateQuarter(int yearId, int quarter);
};
