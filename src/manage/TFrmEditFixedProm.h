#pragma once

#include "calc/hierarchy/TcFixedProm.h"

#include <QDialog>

#include <memory>

class DataGrid;
class DataSet;
class QLineEdit;
class QPushButton;
class TFraFixedWastePanel;

// Edits a fixed site: its name, address and, for a waste object, the waste
// panel; lists the quarterly sites bound to it ("Расчеты:"), any of which
// may be unbound ("Исключить") without losing its data.
class TFrmEditFixedProm : public QDialog
{
    Q_OBJECT

public:
    TFrmEditFixedProm(QWidget* owner, int fixedId);
    ~TFrmEditFixedProm() override;

    static constexpr int PlainHeight = 400;

public Q_SLOTS:
    void Save();
    void Exclude();

private:
    void CreateControls();
    void OpenQuarters();
    void UpdateButtons();
    void ShowReadOnlyNote();

    int m_fixedId;
    TcFixedProm::TFields m_fields;
    std::unique_ptr<DataSet> m_quarters;
    QLineEdit* m_edtName = nullptr;
    QLineEdit* m_edtAddress = nullptr;
    TFraFixedWastePanel* m_pnlWaste = nullptr;
    DataGrid* m_grid = nullptr;
    QPushButton* m_btnExclude = nullptr;
    QPushButton* m_btnOk = nullptr;
};
