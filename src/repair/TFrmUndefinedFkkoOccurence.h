#pragma once

#include "upgrade/repair/TcFkkoCandidate.h"

#include <QDialog>
#include <QVector>

class QComboBox;

// The choice of one of the new waste codes offered for an old one; the
// first is preselected.
class TFrmUndefinedFkkoOccurence : public QDialog
{
    Q_OBJECT

public:
    TFrmUndefinedFkkoOccurence(QWidget* owner, const QVector<TcFkkoCandidate>& candidates);

    // The chosen code; empty until the dialog is accepted.
    QString SelectedCode() const { return m_selected; }

private:
    void btnSelectClick();

    QVector<TcFkkoCandidate> m_candidates;
    QComboBox* cmbFkko = nullptr;
    QString m_selected;
};
