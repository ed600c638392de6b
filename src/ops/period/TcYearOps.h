#pragma once

// What the year commands change: creating, renumbering and removing a year
// of an organisation. Each call is one transaction; a failing statement
// leaves the data as it was and its error reaches the caller unchanged. A
// number must lie within the inflation reference and be new for the
// organisation: the caller checks it first, with its own messages; the
// operations raise TcError and write nothing for one that is not.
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

private:
    static void CheckFree(int orgId, int year);
};
