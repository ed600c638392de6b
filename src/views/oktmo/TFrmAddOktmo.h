#pragma once

#include <QDialog>

// Adds an OKTMO section to a quarter.
class TFrmAddOktmo : public QDialog
{
    Q_OBJECT

public:
    TFrmAddOktmo(QWidget* owner, int quarterId);

    // The new section's id once the dialog is accepted.
    int Selected() const { return m_selected; }

private:
    int m_quarterId;
    int m_selected = 0;
};
