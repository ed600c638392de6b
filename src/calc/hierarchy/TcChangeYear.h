#pragma once

#include <QString>

// Renumbers a year and re-reads the inflation coefficients of the new number
// into every air, transport, water and waste row of the year. Payments are
// not recounted here: the rows keep their amounts until their next recount.
class TcChangeYear
{
public:
    // One transaction. The caller checks the number first (range of [infl],
    // no other year of the organisation with it).
    static void Change(int yearId, int orgId, int year);

    // Waste rows that take the coefficient to the norms of 2005; every other
    // waste row takes the one to the norms of 2003.
    static QString Waste2005Condition();

private:
    // The rows of the table under the organisation's year with that number,
    // through their whole chain of owners.
    static QString RowsOfYear(const QString& table, int orgId, int year);
    static void Update(const QString& table, const QString& value, int orgId, int year);
};
