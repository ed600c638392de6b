/*
 * Runs the organisation dialog modally and stores the chosen id with its name. A dialog closed
 * without a choice only sets cancelled and keeps the previous organisation.
 */
#include "shell/TOrgManager.h"

#include "ops/org/TcOrganisationReads.h"
#include "shell/TFrmSelectOrg.h"

void TOrgManager::SelectOrg(bool silentClose, QWidget* owner)
{
    TFrmSelectOrg dialog(owner, silentClose);
    if (dialog.exec() == QDialog::Accepted) {
        SetOrgId(dialog.SelectedId());
        cancelled = false;
    } else {
        cancelled = true;
    }
}

void TOrgManager::SetOrgId(int id)
{
    orgId = id;
    orgName = TcOrganisationReads::Name(id);
}
