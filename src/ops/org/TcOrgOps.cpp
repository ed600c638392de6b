/*
 * Writes organisation particulars to the data database through TOrgModel. Apply copies the dialog
 * fields onto a model. Create applies them to a fresh model and saves it. Save applies them to the
 * row reloaded by key and saves only what differs from the dialog's snapshot. Remove hands the
 * organisation to TcRemove. Each runs inside TcDataTransaction::Run.
 */
#include "ops/org/TcOrgOps.h"

#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/hierarchy/TcRemove.h"
#include "calc/permits/TcSmallBusiness.h"
#include "model/TOrgModel.h"
#include "storage/TcDataTransaction.h"

// A plain field copy with no checks; model fields not listed here keep their values.
void TcOrgOps::Apply(const Particulars& particulars, TOrgModel& org)
{
    org.Title = particulars.title;
    org.Inn = particulars.inn;
    org.Kpp = particulars.kpp;
    org.IdAgency = particulars.agencyId;
    org.Oktmo = particulars.oktmo;
    org.AddressIndex = particulars.addressIndex;
    org.AddressRegion = particulars.addressRegion;
    org.AddressStreet = particulars.addressStreet;
    org.Phone = particulars.phone;
    org.DirectorName = particulars.directorName;
    org.BookerName = particulars.bookerName;
    org.OrgType = particulars.orgType;
    org.IndustryType = particulars.industryType;
    org.IsSmallBusiness = particulars.smallBusiness;
}

int TcOrgOps::Create(const Particulars& particulars)
{
    int id = 0;
    TcDataTransaction::Run([&] {
        TOrgModel org;
        Apply(particulars, org);
        org.Save();
        // id is read after Save and copied out through the captured reference; it stays 0 if the
        // transaction throws before this line.
        id = org.Id;
    });
    return id;
}

void TcOrgOps::Save(const TOrgModel& before, const Particulars& particulars)
{
    TcDataTransaction::Run([&] {
        // The row is reloaded inside the transaction, so the particulars are applied to its
        // current values.
        const std::unique_ptr<TOrgModel> org = TOrgModel::Get(before.Id);
        Apply(particulars, *org);
        // The flag tested is the new one from the particulars, so the waste mappings are dropped
        // on each save with the flag on, not only when it changes.
        if (org->IsSmallBusiness)
            TcSmallBusiness::DropWasteMappings(before.Id);
        org->SaveChanges(before);
    });
}

void TcOrgOps::Remove(int orgId)
{
    // Organisation level tells TcRemove to take the whole subtree under the key.
    TcDataTransaction::Run([&] { TcRemove::Remove(orgId, TcNodeLevel::Organisation); });
}
