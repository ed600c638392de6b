#pragma once

#include "manage/permits/TFrmSertSubstances.h"

// The water substances of a permit.
class TFrmWaterSertSubstances : public TFrmSertSubstances
{
    Q_OBJECT

public:
    TFrmWaterSertSubstances(QWidget* owner, int certId);
};
