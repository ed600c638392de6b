#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TFraFixedWastePanel;

// Creates a fixed site of the organisation: kind, name, address, territory
// and, for a waste object, its registration number, characteristics and
// place factor. The kind and the territory may be locked by the caller.
class TFrmCreateProm : public QDialog
{
    Q_OBJECT

public:
    TFrmCreateProm(QWidget* owner, bool canChangeOktmo, bool canChangeNv, const QString& oktmo, int typeNv, int orgId);

    // The new fixed site's id once the dialog is accepted.
    int CreatedId() const { return m_createdId; }

    static constexpr int WasteHeight = 470;
    static constexpr int PlainHeight = 247;

public Q_SLOTS:
    void Create();
    void SelectOktmo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void KindChanged();
    void SetOktmo(const QString& oktmo);
    int Kind() const;

    bool m_canChangeOktmo;
    int m_orgId;
    int m_createdId = 0;
    QComboBox* m_cmbNv = nullptr;
    QLabel* m_lblName = nullptr;
    QLineEdit* m_edtName = nullptr;
    QLabel* m_lblAddress = nullptr;
    QLineEdit* m_edtAddress = nullptr;
    QLineEdit* m_edtOktmo = nullptr;
    QToolButton* m_btnOktmo = nullptr;
    QLabel* m_lblRegion = nullptr;
    TFraFixedWastePanel* m_pnlWaste = nullptr;
    QPushButton* m_btnCreate = nullptr;
};
