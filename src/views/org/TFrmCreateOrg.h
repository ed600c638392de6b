#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TcOktmoField;

// The dialog "Создание новой организации": the particulars a new
// organisation needs at once (name, INN, KPP, agency) and some optional ones.
// The agency starts as "не определен" and follows the region of the chosen
// OKTMO code until the user picks one (TcAgencyProposal).
// On "Создать" the fields are checked and the organisation is saved; the
// result is OK and CreatedId its key.
class TFrmCreateOrg : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmCreateOrg(QWidget* owner);

    int CreatedId() const { return createdId; }

private Q_SLOTS:
    void btnCreateClick();

private:
    void CreateWidgets();
    QWidget* CreateFields();
    QWidget* CreateButtons();
    void FillAgencies();
    bool CheckFields();
    void Create();

    int createdId = -1;

    QLineEdit* edtTitle = nullptr;
    QLineEdit* edtInn = nullptr;
    QLineEdit* edtKpp = nullptr;
    QComboBox* cmbAgency = nullptr;
    TcOktmoField* oktmoField = nullptr;
    QLineEdit* edtIndex = nullptr;
    QLineEdit* edtRegion = nullptr;
    QLineEdit* edtStreet = nullptr;
    QCheckBox* chkSmallBusiness = nullptr;
    QPushButton* btnCreate = nullptr;
    QPushButton* btnCancel = nullptr;
};
