#pragma once

#include "views/site/TFrmEditSite.h"

// The name and address of an air site for one period.
class TFrmEditAtmosphere : public TFrmEditSite
{
    Q_OBJECT

public:
    TFrmEditAtmosphere(QWidget* owner, int promId);
};
