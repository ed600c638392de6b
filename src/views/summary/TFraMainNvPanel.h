#pragma once

#include <QWidget>

#include <memory>

class DataGrid;
class DataSet;
class QCheckBox;
class QLabel;
class QRadioButton;
class QToolButton;
class TcNvSummaryKind;

// The read-only summary of an NV section of air (1), water (3) or waste (4):
// every row of its sites, numbered, optionally grouped by site. Air and water
// keep the choice of grouping in the section (type_nv.hoz / proizv); the
// waste check box is one state for every waste summary while the program runs.
class TFraMainNvPanel : public QWidget
{
    Q_OBJECT

public:
    TFraMainNvPanel(int num, QWidget* parent = nullptr);
    ~TFraMainNvPanel() override;

    // Builds the columns once; Update calls it when not yet done.
    void InitGrid();
    void Update(int nvId);
    DataGrid* Grid() const { return m_grid; }
    int NvId() const { return m_nvId; }
    // Rows are grouped by site in the mode shown.
    bool Grouped() const;

Q_SIGNALS:
    void OnNeedAddPromNode(int promId);
    void OnNeedRefreshTree();
    void OnNeedUpdateTray(const QString& period, const QString& oktmo, const QString& region);

public Q_SLOTS:
    void AddProm();

private:
    QWidget* CreateToolStrip();
    void ShowGrouping();
    void StoreGrouping();
    void LoadRows(bool grouped);
    void UpdateTray();
    void ShowViewOnlyInfo();

    const TcNvSummaryKind& m_kind;
    int m_nvId = 0;
    bool m_gridBuilt = false;
    std::unique_ptr<DataSet> m_dataSet;
    DataGrid* m_grid = nullptr;
    QLabel* m_lblCaption = nullptr;
    QToolButton* m_btnAddProm = nullptr;
    QRadioButton* m_rbHoz = nullptr;
    QRadioButton* m_rbProizv = nullptr;
    QCheckBox* m_cbGroup = nullptr;

    // The waste summaries' "Группировать", shared for the program's run.
    static bool s_wasteGrouped;
};
