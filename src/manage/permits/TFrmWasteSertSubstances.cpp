/*
 * Waste-limit substance editor: the shared substance editor, given this class's name.
 */
#include "manage/permits/TFrmWasteSertSubstances.h"

TFrmWasteSertSubstances::TFrmWasteSertSubstances(QWidget* owner, int certId)
    : TFrmSertSubstances(owner, certId, QStringLiteral("TFrmWasteSertSubstances"))
{
}
