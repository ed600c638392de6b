#pragma once

#include <QString>

class TOrgModel;

// What the organisation dialogs change: creating an organisation and saving
// its particulars. Each call is one transaction; a failing statement leaves
// the data as it was and its error reaches the caller unchanged.
class TcOrgOps
{
public:
    // The particulars a user types or chooses; the rest of the row (key,
    // uuid, coefficient set) is the model's.
    struct Particulars
    {
        QString title;
        QString inn;
        QString kpp;
        int agencyId = 0;
        QString oktmo;
        QString addressIndex;
        QString addressRegion;
        QString addressStreet;
        QString phone;
        QString directorName;
        QString bookerName;
        int orgType = 1;      // 1 organisation, 2 separate division, 3 foreign natural person
        int industryType = 3; // 1 processing, 2 extractive, 3 other
        bool smallBusiness = false;
    };

    // Inserts the organisation with a new uuid and the default coefficient
    // set; returns its [id_org]. The caller checks the particulars first.
    static int Create(const Particulars& particulars);

    // Writes the particulars that differ from `before` (the row as the
    // dialog read it) onto the organisation's row as it is now, so that what
    // another window changed meanwhile in the other columns stays. With the
    // small-business flag set, the permit bindings of the organisation's
    // waste sites go, on every save: a binding made since then goes as well.
    static void Save(const TOrgModel& before, const Particulars& particulars);

    // Removes the organisation with everything under it.
    static void Remove(int orgId);

private:
    static void Apply(const Particulars& particulars, TOrgModel& org);
};
