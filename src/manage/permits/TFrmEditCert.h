#pragma once

#include "manage/permits/TFrmCertFields.h"

// Changes a permit's date, number, validity and comment; the day counts of
// the sites it is bound to are recounted with it.
class TFrmEditCert : public TFrmCertFields
{
    Q_OBJECT

public:
    TFrmEditCert(QWidget* owner, int certId);

    static QString EqualCertWarning();

protected:
    void Save() override;

private:
    void Load();

    int m_certId;
};
