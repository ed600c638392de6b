#pragma once

#include "catalog/TFrmNormsReference.h"

// The reference of payment norms for discharges to water bodies (DirWater).
class TFrmWaterData : public TFrmNormsReference
{
    Q_OBJECT

public:
    // Opened to change a row's substance, the list stands on it.
    explicit TFrmWaterData(QWidget* owner, int substanceId = -1);

    // The chosen substance's code as an integer; 0 until the dialog is
    // accepted, and for a substance without a code.
    int SelectedCode() const { return m_selectedCode; }

protected:
    QString TakeChoice(DataSet& row) override;

private:
    int m_selectedCode = 0;
};
