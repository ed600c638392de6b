#pragma once

#include <QDialog>

class QComboBox;

// Asks for one quarter of an organisation: its years, newest first, and the
// quarters of the chosen year, latest first.
class TFrmSelectQuarter : public QDialog
{
    Q_OBJECT

public:
    TFrmSelectQuarter(QWidget* owner, int orgId);

    // 0 when the chosen year has no quarter.
    int SelectedQuarterId() const;

private:
    void FillYears();
    void FillQuarters();

    int m_orgId;
    QComboBox* comboYear = nullptr;
    QComboBox* comboQuarter = nullptr;
};
