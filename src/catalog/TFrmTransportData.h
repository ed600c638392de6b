#pragma once

#include "catalog/TFrmNormsReference.h"

// The reference of payment norms for emissions to air from mobile sources,
// one row per kind of fuel (DirTransport).
class TFrmTransportData : public TFrmNormsReference
{
    Q_OBJECT

public:
    // Opened to change a row's fuel, the list stands on it.
    explicit TFrmTransportData(QWidget* owner, int substanceId = -1);

    // The chosen fuel's code as the reference writes it; empty until the
    // dialog is accepted.
    QString SelectedCode() const { return m_selectedCode; }

protected:
    QString TakeChoice(DataSet& row) override;

private:
    QString m_selectedCode;
};
