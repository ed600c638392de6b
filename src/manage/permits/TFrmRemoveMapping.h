#pragma once

#include <QDialog>

class QCheckBox;

// Unbinds the only permit of a site, clearing the site's permitted and
// actual amounts first when asked.
class TFrmRemoveMapping : public QDialog
{
    Q_OBJECT

public:
    TFrmRemoveMapping(QWidget* owner, int certId, int promId);

public Q_SLOTS:
    void Remove();

private:
    int m_certId;
    int m_promId;
    QCheckBox* m_chkClearLimits = nullptr;
    QCheckBox* m_chkClearFacts = nullptr;
};
