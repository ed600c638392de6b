#pragma once

#include "manage/permits/TFrmSertSubstances.h"

// The air substances of a permit.
class TFrmAtmosphereSertSubstances : public TFrmSertSubstances
{
    Q_OBJECT

public:
    TFrmAtmosphereSertSubstances(QWidget* owner, int certId);
};
