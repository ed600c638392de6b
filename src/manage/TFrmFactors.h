#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QToolButton;
class TcFactors;

// The coefficient set of one node of the hierarchy: the ecological region,
// the water subject and river, the two additional coefficients and, through
// TFrmWaterCoef, the coefficient K for suspended matter. On OK, once the
// user confirmed, the set goes onto the node and everything below it (and
// onto the partner of an air or transport section), the rows below the node
// are recounted, and the caller's set takes the new values. The lists and
// the K dialog are the only way to change a value; the text fields are
// read-only. Controls that do not apply to the node's NV kind are disabled.
//
// Names of the controls: txtAtmosphereCoef, txtGroundCoef, cmbEcolRegions,
// cmbWaterSubjects, cmbWaterRivers, txtWaterCoef, cmbCoef2, cmbCoef12,
// TxtRbK, btnChangeWaterCoef, btnOk, btnCancel.
class TFrmFactors : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmFactors(QWidget* owner);
    TFrmFactors(QWidget* owner, int id, int level, TcFactors* factors, int typeNv);

    // The node (key and level 0..5), its current set (not owned; changed on
    // OK) and its NV kind (1..4 at levels 4 and 5, else -1).
    void Init(int id, int level, TcFactors* factors, int typeNv);

public Q_SLOTS:
    void Confirm();
    // The K dialog; its choice takes effect on OK of this dialog.
    void ChangeWaterCoef();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    QWidget* CreateEcologyGroup();
    QLayout* CreateAdditional();
    void DisableByKind(int typeNv);
    void FillRegions();
    void FillSubjects();
    void ShowRegionFactors();
    void FillRivers();
    void ShowWaterFactor();
    // The set as the controls and the working copies give it.
    bool ReadChoice(TcFactors& factors) const;

    int m_id = -1;
    int m_level = -1;
    TcFactors* m_factors = nullptr;
    double m_cf = 0.25;
    bool m_rbKEnabled = false;
    double m_sDop = 0.75;

    QLineEdit* m_txtAtmosphereCoef = nullptr;
    QLineEdit* m_txtGroundCoef = nullptr;
    QComboBox* m_cmbEcolRegions = nullptr;
    QComboBox* m_cmbWaterSubjects = nullptr;
    QComboBox* m_cmbWaterRivers = nullptr;
    QLineEdit* m_txtWaterCoef = nullptr;
    QComboBox* m_cmbCoef2 = nullptr;
    QComboBox* m_cmbCoef12 = nullptr;
    QLineEdit* m_txtRbK = nullptr;
    QToolButton* m_btnChangeWaterCoef = nullptr;
};
