#pragma once

#include <QDialog>

// The choice of an OKTMO code from the classifier of the reference database.
class TFrmSelectOKTMO : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmSelectOKTMO(QWidget* owner);

    // The chosen code and its territory; empty until the dialog is accepted.
    QString SelectedOktmo() const { return m_oktmo; }
    QString SelectedOktmoRegion() const { return m_region; }

private:
    QString m_oktmo;
    QString m_region;
};
