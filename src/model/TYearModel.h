#pragma once

#include "model/TOrgModel.h"

#include <memory>

// A reporting year of an organisation, one row of [year]; read only (the year
// dialogs write the table). The owning organisation model is loaded on first
// use and owned by the year model.
class TYearModel : public TSolidModel
{
public:
    TYearModel();

    int Year = 0;
    bool Expanded = false;

    bool IsNew() const { return m_isNew; }

    int IdOrg() const { return m_idOrg; }
    // A different organisation frees the loaded organisation model.
    void SetIdOrg(int idOrg);
    TOrgModel* GetOrgInstance();
    [[noreturn]] void SetOrgInstance(TOrgModel* org);
    [[noreturn]] void Save();

    static std::unique_ptr<TYearModel> Get(int id);
    static std::unique_ptr<TYearModel> GetByYear(int orgId, int year);

private:
    static std::unique_ptr<TYearModel> Read(const QString& sql);

    bool m_isNew = true;
    int m_idOrg = 0;
    std::unique_ptr<TOrgModel> m_org;
};
