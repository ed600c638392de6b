#pragma once

#include "model/TcCustomFkko.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

// Creates or edits a waste of the user's own: a catalogue waste (its base
// code) refined with a name and a hazard class. A waste the reports use keeps
// its class, and its base code when that is a full catalogue code; renaming
// it renames every row that uses it.
class TFrmCustomFkko : public QDialog
{
    Q_OBJECT

public:
    // id -1 for a new waste.
    TFrmCustomFkko(QWidget* owner, int id = -1);

    // The stored waste's id (the new one once a new waste is stored).
    int Id() const { return m_id; }
    // The name of a used waste was changed and carried into its rows.
    bool ForceUpdate() const { return m_forceUpdate; }

    static const QColor& EditableColor();
    static const QColor& LockedColor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void btnBrowseClick();
    void btnOkClick();

private:
    void CreateWidgets();
    void Load();
    void ApplyCodeState();
    void ApplyClassState();
    bool Used() const { return m_usedRows || m_usedLimits; }
    bool Check();
    void Store();
    int ChosenClass() const;
    void SetClass(int classDanger);

    int m_id = -1;
    TcCustomFkko::TData m_stored;
    bool m_usedRows = false;
    bool m_usedLimits = false;
    bool m_allowClassChange = false;
    int m_classFilter = -1;
    bool m_forceUpdate = false;

    QLineEdit* edtFkko = nullptr;
    QLineEdit* edtBaseName = nullptr;
    QPushButton* btnBrowse = nullptr;
    QLineEdit* edtName = nullptr;
    QComboBox* cmbClass = nullptr;
};
