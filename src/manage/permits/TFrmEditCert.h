#pragma once

#include "manage/permits/TFrmCertFields.h"

// Changes a permit's date, number, validity and comment. The caller recounts
// the day counts of its site afterwards.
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
    // Another permit bound to one of this permit's sites begins on the same date.
    bool SharesBeginWithOther() const;

    int m_certId;
};
