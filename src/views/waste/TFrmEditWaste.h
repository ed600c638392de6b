#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct TcWasteObject;

// The data of a waste object for one quarter: its name, address and
// registration number in this calculation, and the characteristics that set
// the coefficient of its location (column 24 of its rows). Saving recounts
// the object's rows with the coefficient. The fixed object stays untouched.
class TFrmEditWaste : public QDialog
{
    Q_OBJECT

public:
    TFrmEditWaste(QWidget* owner, int promId);

    // 0.3 for a specialised landfill inside the industrial zone, 1 otherwise.
    static double ExpectedFactor(bool specPolygon, bool promZona);

private Q_SLOTS:
    void btnCopyClick();
    void btnSaveClick();

private:
    void CreateWidgets();
    void Load();
    void ShowObject(const TcWasteObject& object);
    void SelectFactor(double factor);
    double ChosenFactor() const;
    double Expected() const;
    void OnRadio();
    void OnFactorChosen();
    bool Check();
    void Store();

    int m_promId;
    int m_fixedId = -1;
    int m_typeId = 0;

    QLineEdit* edtEnvironment = nullptr;
    QLineEdit* edtOktmo = nullptr;
    QLineEdit* edtRegion = nullptr;
    QLineEdit* edtFixedName = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtAddress = nullptr;
    QLineEdit* edtRegNum = nullptr;
    QRadioButton* rbPolygon = nullptr;
    QRadioButton* rbNoPolygon = nullptr;
    QRadioButton* rbInZone = nullptr;
    QRadioButton* rbOutZone = nullptr;
    QComboBox* cmbFactorPlace = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* btnCopy = nullptr;
};
