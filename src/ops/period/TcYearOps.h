#pragma once

// What the year commands change: creating, renumbering and removing a year
// of an organisation. Each call is one transaction; a failing statement
// leaves the data as it was and its error reaches the caller unchanged. The
// caller checks a number first (within the inflation reference, new for the
// organisation).
class TcYearOps
{
public:
    // Inserts the year with the organisation's coefficient set; returns its
    // [id_year].
    static int Create(int orgId, int year);
    // Gives the year the number and its rows the inflation coefficients of
    // that number.
    static void Renumber(int yearId, int orgId, int year);
    // Removes the year with everything below it.
    static void Remove(int yearId);
};
