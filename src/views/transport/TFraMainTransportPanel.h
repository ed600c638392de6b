#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class DataGrid;
class DataSet;
class QLabel;
class QMenu;
class QToolButton;
class TcFactors;
class TTransportCacheModel;
class TTransportModel;

// The fuels burnt by the mobile sources of one transport NV section: one row
// per kind of fuel, on the section itself (there are no sites). The user
// types the fuel used in tonnes or converts litres; every stored row is
// recomputed by TTransportModel. Fuels come from the norms reference.
class TFraMainTransportPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TFraMainTransportPanel(QWidget* parent = nullptr);
    ~TFraMainTransportPanel() override;

    // Once: binds the rows to the data database and builds the columns.
    void Initialize();
    // Shows the section. The coefficient set is copied; without one the
    // panel reads the section's own. A refresh keeps the set it holds.
    void Update(int nvId, const TcFactors* factors = nullptr);
    // Stores the grid's pending edit, if any.
    void PostDataIfNeed();

    void AddSubstance();
    // Puts another fuel on the current row.
    void EditSubstance();
    void RemoveSubstance();
    void OpenFactors();
    // Litres to tonnes for the current row.
    void ConvertLitres();
    void ZeroAll();
    void RemoveAll();

    int NvId() const { return m_nvId; }
    DataGrid* Grid() const { return transportGrid; }

Q_SIGNALS:
    void OnNeedChangeFactors();
    void OnNeedUpdateTray(const QString& period, const QString& oktmo, const QString& region);

private:
    void CreateWidgets();
    QWidget* CreateHeader();
    QWidget* CreateToolStrip();
    void BuildColumns();
    void ShowActions();
    void ApplyMovingSettings();
    void MoveRow(int from, int to);
    void BeforePost(DataSet& rows);
    void OnDoubleClick(const QString& field, bool hasRows);
    void OnEnter(const QString& field, bool hasRows);
    void ReadHeader();
    void ReadRows();
    void UpdateTray();
    void UpdateRemoveButton();
    // Runs an operation on the rows; after a failure the rows are read again.
    void ChangeRows(const std::function<void()>& operation);
    // The norms reference's choice, -1 when none was made.
    int PickFuel(int substanceId);

    int m_nvId = 0;
    bool m_initialized = false;
    bool m_silentMoving = false;
    std::unique_ptr<TcFactors> m_factors;
    std::unique_ptr<TTransportCacheModel> m_cache;
    std::unique_ptr<TTransportModel> m_model;
    std::unique_ptr<DataSet> m_dataSet;

    QLabel* lblCaption = nullptr;
    QLabel* lblOktmo = nullptr;
    QLabel* lblOktmoRegion = nullptr;
    QToolButton* btnAddSubstance = nullptr;
    QToolButton* btnRemoveSubstance = nullptr;
    QToolButton* btnActions = nullptr;
    QMenu* pmActions = nullptr;
    DataGrid* transportGrid = nullptr;
};
