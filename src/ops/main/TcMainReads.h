#pragma once

// What the main window reads before it opens a view: the organisation it
// starts on, whether the reference database fits the program, and the
// quarter a printed calculation is made of.
class TcMainReads
{
public:
    // The organisation with the lowest key; 0 when there is none.
    static int FirstOrgId();
    static bool HasOrganisation();
    // True when the reference database's version is the program's.
    static bool ReferenceIsCurrent();
    // The newest quarter of the organisation within the focused branch: any
    // at the organisation (level 0 or none), of the year from level 1, that
    // quarter (number 1..4) of the year from level 2; 0 when there is none.
    static int PrintQuarterId(int orgId, int level, int year, int quarter);
};
