/*
 * Water-permit substance editor: the shared substance editor, given this class's name.
 */
#include "manage/permits/TFrmWaterSertSubstances.h"

TFrmWaterSertSubstances::TFrmWaterSertSubstances(QWidget* owner, int certId)
    : TFrmSertSubstances(owner, certId, QStringLiteral("TFrmWaterSertSubstances"))
{
}
