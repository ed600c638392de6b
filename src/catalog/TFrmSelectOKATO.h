#pragma once

#include <QDialog>

// The choice of an OKATO code from the classifier, narrowed by region,
// type of district and district.
class TFrmSelectOKATO : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmSelectOKATO(QWidget* owner);

    // Empty until the dialog is accepted.
    QString SelectedOkato() const { return m_okato; }

private:
    QString m_okato;
};
