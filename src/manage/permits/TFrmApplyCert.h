#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QRadioButton;

// The refill of a site's rows from its permits: the permitted amounts, the
// actual amounts, or both; the actual amounts within the permit or as the
// quarter's share of the annual amount. With two permits bound only the
// former is possible. The caller recounts the site's payments afterwards.
class TFrmApplyCert : public QDialog
{
    Q_OBJECT

public:
    TFrmApplyCert(QWidget* owner, int promId);

    static constexpr int TwoPermitsHeight = 160;

public Q_SLOTS:
    void Apply();

private:
    void CreateControls();

    int m_promId;
    QCheckBox* m_chkFillLimits = nullptr;
    QCheckBox* m_chkFillDump = nullptr;
    QGroupBox* m_grpDump = nullptr;
    QRadioButton* m_rbInPermit = nullptr;
    QRadioButton* m_rbInQuarter = nullptr;
};
