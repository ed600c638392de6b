#pragma once

#include "ops/org/TcOrgOps.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TcOktmoField;
class TOrgModel;

// The dialog "Данные по организации": every particular of the organisation,
// checked and saved through its model, only the particulars the user
// changed. The people are entered in the fields
// of the organisation's type; only the checked type's fields are enabled.
// Result OK after a save, Cancel on "Отмена".
class TFrmEditOrg : public QDialog
{
    Q_OBJECT

public:
    TFrmEditOrg(QWidget* owner, int orgId);
    ~TFrmEditOrg() override;

    // The checks of "Сохранить", in order, each failure shown to the user;
    // the texts are trimmed by the caller.
    bool CheckFields(const QString& title, const QString& inn, const QString& kpp);
    static bool CheckInn(const QString& inn);
    static bool CheckKpp(const QString& kpp);

    // The text of "Подробнее о функции..." beside the small-business flag.
    static QString SmallBusinessInfo();

private Q_SLOTS:
    void btnSaveClick();
    void rbTypeClick();

private:
    void CreateWidgets();
    QWidget* CreateMainFields();
    QWidget* CreateTypeGroup();
    QWidget* CreateFlags();
    QWidget* CreateButtons();
    void LoadData();
    void FillAgencies(int agencyId);
    void Save();
    TcOrgOps::Particulars TakeFields() const;
    int SelectedType() const;
    int SelectedIndustry() const;

    int orgId;
    // The row as the dialog showed it: only what the user changed is saved.
    std::unique_ptr<TOrgModel> loaded;

    QLineEdit* edtTitle = nullptr;
    QLineEdit* edtInn = nullptr;
    QLineEdit* edtKpp = nullptr;
    QLineEdit* edtIndex = nullptr;
    QLineEdit* edtRegion = nullptr;
    QLineEdit* edtStreet = nullptr;
    QLineEdit* edtPhone = nullptr;
    TcOktmoField* oktmoField = nullptr;
    QComboBox* cmbAgency = nullptr;

    QRadioButton* rbOrg = nullptr;
    QRadioButton* rbOpo = nullptr;
    QRadioButton* rbForeign = nullptr;
    QLineEdit* edtOrgDirector = nullptr;
    QLineEdit* edtOrgBooker = nullptr;
    QLineEdit* edtOpoDirector = nullptr;
    QLineEdit* edtOpoBooker = nullptr;
    QLineEdit* edtForeignName = nullptr;
    QList<QWidget*> orgWidgets;
    QList<QWidget*> opoWidgets;
    QList<QWidget*> foreignWidgets;

    QCheckBox* chkSmallBusiness = nullptr;
    QRadioButton* rbProcessing = nullptr;
    QRadioButton* rbExtractive = nullptr;
    QRadioButton* rbOther = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;
};
