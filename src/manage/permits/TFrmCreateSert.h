#pragma once

#include "manage/permits/TFrmCertFields.h"

// Creates a permit (or waste limit) of the organisation for one NV kind;
// valid by default from 1 January of this year to 31 December four years on.
class TFrmCreateSert : public TFrmCertFields
{
    Q_OBJECT

public:
    TFrmCreateSert(QWidget* owner, int typeNv, int orgId);

    // The new permit's id once the dialog is accepted.
    int CreatedId() const { return m_createdId; }

protected:
    void Save() override;

private:
    int m_typeNv;
    int m_orgId;
    int m_createdId = 0;
};
