#include "shell/TOrgManager.h"

#include "shell/TFrmSelectOrg.h"
#include "storage/TcStorage.h"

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
    orgName = ReadName(id);
}

QString TOrgManager::ReadName(int id)
{
    return TcStorage::Scalar(QStringLiteral("name"),
                             QStringLiteral("select [name] from [org] where [id_org] = ") + QString::number(id))
        .toString();
}
