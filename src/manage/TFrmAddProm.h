#pragma once

#include <QDialog>

// Adds a site to an NV section: the quarterly instance of one of the
// organisation's fixed sites of the section's territory and kind.
class TFrmAddProm : public QDialog
{
    Q_OBJECT

public:
    TFrmAddProm(QWidget* owner, int nvId);

    // The new site's id once the dialog is accepted.
    int Selected() const { return m_selected; }
    // True when the user opened the object manager from here, whatever the result.
    bool ManagerHasOpened() const { return m_managerHasOpened; }

private:
    int m_nvId;
    int m_selected = 0;
    bool m_managerHasOpened = false;
};
