/*
 * Passes its own class name to TFrmSertSubstances, which builds the whole window from the permit's
 * kind.
 */
#include "manage/permits/TFrmAtmosphereSertSubstances.h"

TFrmAtmosphereSertSubstances::TFrmAtmosphereSertSubstances(QWidget* owner, int certId)
    : TFrmSertSubstances(owner, certId, QStringLiteral("TFrmAtmosphereSertSubstances"))
{
}
