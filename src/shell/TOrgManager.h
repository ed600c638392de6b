#pragma once

#include <QString>

class QWidget;

// The current organisation of the session, chosen in the organisation
// manager window. A selection that ends without a choice sets Cancelled.
class TOrgManager
{
public:
    // Shows the manager window modally. silentClose: the window may close
    // without asking whether the program should end.
    void SelectOrg(bool silentClose, QWidget* owner);

    int OrgId() const { return orgId; }
    // Takes the organisation and reads its name.
    void SetOrgId(int id);
    QString OrgName() const { return orgName; }
    bool Cancelled() const { return cancelled; }

private:
    int orgId = -1;
    QString orgName;
    bool cancelled = false;
};
