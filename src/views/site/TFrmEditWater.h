#pragma once

#include "views/site/TFrmEditSite.h"

// The name and address of a water outlet for one period.
class TFrmEditWater : public TFrmEditSite
{
    Q_OBJECT

public:
    TFrmEditWater(QWidget* owner, int promId);
};
