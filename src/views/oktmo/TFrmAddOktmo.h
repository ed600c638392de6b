#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

// Adds an OKTMO section to a quarter. The OKTMO code is chosen from the
// classifier ("..." or a double-click on the code); it brings its territory
// name and its OKATO code, which a double-click on the territory name (or
// the OKATO's "...") may replace by one chosen from the OKATO classifier. "ОК" creates the section
// unless the quarter has one with the code already. The organisation's own
// OKTMO code is proposed when the quarter has no section with it yet.
class TFrmAddOktmo : public QDialog
{
    Q_OBJECT

public:
    TFrmAddOktmo(QWidget* owner, int quarterId);

    // The new section's id once the dialog is accepted.
    int Selected() const { return m_selected; }

    // What a choice in the OKTMO or the OKATO picker does with its code.
    void TakeOktmo(const QString& code);
    void TakeOkato(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void SelectOktmo();
    void SelectOkato();
    void btnOkClick();

private:
    void CreateWidgets();
    void ProposeOrgOktmo();
    QLineEdit* Field(const char* name, const QString& accessibleName);
    void ShowOkato(const QString& code, const QString& place);

    int m_quarterId;
    int m_selected = 0;
    QString m_oktmo;
    QString m_okato;

    QLineEdit* edtOktmo = nullptr;
    QToolButton* btnSelectOktmo = nullptr;
    QLineEdit* edtOktmoRegion = nullptr;
    QLineEdit* edtOkato = nullptr;
    QToolButton* btnSelectOkato = nullptr;
    QLineEdit* edtOkatoPlace = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};
