#pragma once

#include "model/TSolidModel.h"

#include <QString>

#include <memory>

// An organisation, one row of [org]. A model made by the constructor is new
// (IsNew) until Save inserts it; Get reads one. The agency names come from
// the reference table [rpn] on first use. The caller owns the models it gets.
class TOrgModel : public TSolidModel
{
public:
    TOrgModel();

    QString Title;
    QString Inn;
    QString Kpp;
    int IdAgency = 0;
    QString Oktmo;
    QString AddressIndex;
    QString AddressRegion;
    QString AddressStreet;
    QString Phone;
    QString DirectorName;
    QString BookerName;
    int OrgType = 1;      // 1 "org", 2 "opo", 3 "foreign"
    int IndustryType = 3; // 1, 2, 3 stored as [type_prod] 2, 3, 1
    bool IsSmallBusiness = false;
    bool Expanded = true;
    QString Uuid;

    bool IsNew() const { return m_isNew; }

    // A model of an id that does not exist has Id 0, empty texts and false flags.
    static std::unique_ptr<TOrgModel> Get(int id);
    // Inserts a new organisation (with a new uuid and the default coefficient
    // set) and reads its key back, or updates the existing row.
    void Save();
    // Updates only the columns whose value differs from `before` (the row as
    // it was read when the editing began), so that what another window or
    // the command line changed meanwhile in the other columns stays.
    void SaveChanges(const TOrgModel& before);

    QString GetAgencyName();
    QString GetAgencyShortName();

    // The code tables; an unknown code gives the default type.
    static QString OrgTypeText(int orgType);
    static int OrgTypeFromText(const QString& text);
    static int IndustryTypeValue(int industryType);
    static int IndustryTypeFromValue(int value);

private:
    TModelValues Values() const;
    void LoadAgency();

    bool m_isNew = true;
    QString m_agencyName;
    QString m_agencyShortName;
};
