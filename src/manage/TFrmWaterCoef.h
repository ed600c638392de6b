#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;

// The coefficient K to the payment norm for suspended matter, worked out
// from the background concentration Сф, the permissible increase Сдоп and
// whether a permissible discharge of suspended matter was set for the
// object. Changes nothing by itself: the caller reads the choice back after
// OK.
//
// Names of the controls: txtSf, chkDop25, chkDop75, cmbNorm, txtK, btnOk,
// btnCancel.
class TFrmWaterCoef : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmWaterCoef(QWidget* owner);

    void Init(bool rbKEnabled, double sDop, double cf);

    // The choice as shown: the text of K, Сф read as a number (raises
    // TcError when it is none), whether the norm "был" set, Сдоп.
    QString KText() const;
    double Cf() const;
    bool RbKEnabled() const;
    double SDop() const;

    // Longest text Сф takes: more digits than a double keeps.
    static constexpr int kMaxLength = 30;

public Q_SLOTS:
    // K anew from the controls; a Сф that is no number is told to the user
    // and leaves K as it was.
    void ComputeK();
    void Confirm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    QLayout* CreateFormula();
    QLayout* CreateNorm();
    bool ReadSf(double& value);

    QLineEdit* m_txtSf = nullptr;
    QRadioButton* m_chkDop25 = nullptr;
    QRadioButton* m_chkDop75 = nullptr;
    QComboBox* m_cmbNorm = nullptr;
    QLineEdit* m_txtK = nullptr;
};
