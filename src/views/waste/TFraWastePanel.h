#pragma once

#include "calc/permits/TPromplacePermitModel.h"

#include <QWidget>

#include <memory>

class DataGrid;
class DataSet;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TcWasteRows;

// The view of a waste object (an object of negative impact where waste is
// placed) of one quarter: its name, address, registration number and up to
// two limits, and one row per kind of waste placed there. The user types the
// limit, the running totals and the movement of the waste; every stored row
// is recomputed by the waste row model. Which cells take a value follows the
// waste's catalogue code, its class and the organisation's size.
class TFraWastePanel : public QWidget
{
    Q_OBJECT

public:
    explicit TFraWastePanel(QWidget* parent = nullptr);
    ~TFraWastePanel() override;

    // Builds the grid's columns and rules; called once.
    void Initialize();
    // Shows the object ([prom].[id]) or reads the shown one again.
    void Update(int promId);
    // Stores the grid's pending edit, if any.
    void PostDataIfNeed();
    // Reads the limit lines of the shown object again (its mappings changed).
    void UpdatePermits();

    void AddSubstance();
    void EditSubstance();
    void RemoveSubstance();
    void OpenEdit();
    void OpenFactors();
    void OpenPermits();
    void RemoveProm();
    void CascadeRecount();
    void ZeroValues();
    void RemoveAllSubstances();
    void LimitsByFact();
    void FillByLimits();
    // Flips the collapsed state when toggle is true, then shows the header accordingly.
    void UpdateCollapseState(bool toggle);

    int PromId() const { return m_promId; }
    bool Collapsed() const { return m_collapsed; }
    DataGrid* Grid() const { return wasteGrid; }

    // Colours of the cells, normal and on the current row.
    static const QColor& OverLimitColor(bool current);
    // Column 8 is too small for what was placed above the limit this quarter.
    static bool OverLimitShort(const QVariant& factOverlim, const QVariant& placed, const QVariant& lim);

Q_SIGNALS:
    void OnNeedChangeFactors();
    void OnNeedChangePermits();
    void OnNeedRemovePromNode(int promId);
    void OnNeedUpdatePromNode(int promId);
    void OnNeedUpdateTray(const QString& period, const QString& oktmo, const QString& region);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateHeader();
    QWidget* CreateLimitRow(int number, QLineEdit** date, QLineEdit** numberField, QLineEdit** lifetime);
    void CreateToolBar();
    void CreateGrid();
    void BuildColumns();
    void AttachRules();
    void ShowHeader();
    void ShowLimits();
    void ApplyBusinessSize();
    void ApplyRecordMoving();
    void RaiseTray();
    void UpdateRemoveButton();
    void LimitNameWidth();
    DataSet& Rows() const;
    bool HasRows() const;
    bool SmallBusiness() const;
    void OnDoubleClick(const QString& field, bool hasRows);
    void OnMoveRows(int from, int to);
    void ChooseWaste(bool change);
    bool FillAllowed();
    bool ClassEditable(const DataSet& rows, int row) const;
    bool TakeClass(DataSet& rows, QVariant& value);
    bool TakeDangerType(DataSet& rows, QVariant& value);
    bool TakeFactorPlace(DataSet& rows, QVariant& value);
    QColor CellColor(const DataSet& rows, int row, const QString& field, bool current) const;

    int m_promId = -1;
    bool m_collapsed = false;
    bool m_silentMoving = false;
    bool m_initialized = false;
    std::unique_ptr<TcWasteRows> m_waste;
    TPromplacePermitModel m_permits;

    QLabel* lblCaption = nullptr;
    QWidget* pnlHeader = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtAddress = nullptr;
    QLineEdit* edtRegNum = nullptr;
    QToolButton* btnEdit = nullptr;
    QWidget* pnlLimit1 = nullptr;
    QWidget* pnlLimit2 = nullptr;
    QLineEdit* edtLimit1Date = nullptr;
    QLineEdit* edtLimit1Number = nullptr;
    QLineEdit* edtLimit1Lifetime = nullptr;
    QLineEdit* edtLimit2Date = nullptr;
    QLineEdit* edtLimit2Number = nullptr;
    QLineEdit* edtLimit2Lifetime = nullptr;
    QToolButton* btnAddSubstance = nullptr;
    QToolButton* btnRemoveSubstance = nullptr;
    QToolButton* btnCollapse = nullptr;
    QToolButton* btnActions = nullptr;
    QMenu* m_actionsMenu = nullptr;
    QAction* actZero = nullptr;
    QAction* actRemoveAll = nullptr;
    QAction* actLimitsByFact = nullptr;
    QAction* actFillByLimits = nullptr;
    QAction* actCascade = nullptr;
    QAction* actRemoveProm = nullptr;
    DataGrid* wasteGrid = nullptr;
};
