#pragma once

#include "manage/permits/TFrmSertSubstances.h"

// The waste kinds of a limit.
class TFrmWasteSertSubstances : public TFrmSertSubstances
{
    Q_OBJECT

public:
    TFrmWasteSertSubstances(QWidget* owner, int certId);
};
