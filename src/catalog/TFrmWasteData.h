#pragma once

#include <QDialog>
#include <QString>

// The federal waste catalogue and the organisation's wastes outside it. With
// both pages it chooses a catalogue code or a custom waste; in catalogue-only
// mode it is a code picker, optionally limited to one hazard class.
class TFrmWasteData : public QDialog
{
    Q_OBJECT

public:
    // classFilter -1 for none, else 1 to 5.
    explicit TFrmWasteData(QWidget* owner, int classFilter = -1, bool catalogueOnly = false);

    bool IsCustomFKKO() const { return m_isCustom; }
    QString SelectedFkko() const { return m_selectedFkko; }
    int SelectedCustom() const { return m_selectedCustom; }
    // A custom waste was renamed while the dialog was open: the caller's rows
    // may show the old name.
    bool ForceUpdate() const { return m_forceUpdate; }

private:
    int m_classFilter = -1;
    bool m_catalogueOnly = false;
    bool m_isCustom = false;
    QString m_selectedFkko;
    int m_selectedCustom = -1;
    bool m_forceUpdate = false;
};
