#pragma once

#include "platform/grid/GridColumn.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>

class DataGrid;
class DataSet;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class TcFactors;
class TPromplaceCacheModel;
class TPromplacePermitModel;
class TPollutantRowModel;

// The common part of the views of one site whose rows are substances with
// permitted and actual amounts (an air site, a water outlet): the header with
// the site's name, address and first two permits, the tool bar with its
// actions menu, and the editable grid of the site's rows. The kind supplies
// its texts, its columns and colours, its row model and its dialogs.
//
// Every stored row goes through the data set's before-post hook: the three
// amounts, empty or negative, become 0, and the row model recomputes the row.
// The panel owns the site cache, the permit display model, the row model and
// the coefficient set of the site (read anew at every Update).
//
// Names of the controls: lblCaption; header pnlHeader with edtName,
// edtAddress, btnEditProm ("..."), the permit lines pnlCert1 and pnlCert2
// with edtCertDate1, edtCertNumber1, edtCertPeriod1 (and ...2); tool bar
// pnlTools with btnAddSubstance, btnRemoveSubstance, btnActions, whose menu
// mnuActions holds actZeroValues, actRemoveAll, actFillByCerts, actRemoveProm.
class TFraSitePanel : public QWidget
{
    Q_OBJECT

public:
    // What one kind of site says and stores.
    struct TSiteKind
    {
        QString caption;
        QString gridName;       // object name of the grid
        QString gridAccessible; // its accessible name
        QString nameHint;       // hint of the name field
        QString removeSite;     // the last item of the actions menu
        QString removeSiteQuestion;
        QString removeAllQuestion;
        QString table;
        // Permitted, temporary and actual amount: the typed columns.
        QStringList amounts;
        // A double-click on these asks for the coefficients.
        QStringList factorFields;
        int normalizerPasses = 0;
    };

    ~TFraSitePanel() override;

    // Builds the grid once; Update calls it when not yet done.
    void Initialize();
    // Shows the site, or reads the shown one again.
    void Update(int promId);
    // Stores a pending edit of the grid.
    void PostDataIfNeed();
    // Reads the permit lines of the shown site again (its mappings changed).
    void UpdatePermits();

    int PromId() const { return m_promId; }
    DataGrid* Grid() const { return m_grid; }
    DataSet* Rows() const { return m_rows; }

Q_SIGNALS:
    void OnNeedChangeFactors();
    void OnNeedRemovePromNode(int promId);
    void OnNeedUpdatePromNode(int promId);
    void OnNeedUpdateTray(const QString& period, const QString& oktmo, const QString& region);

public Q_SLOTS:
    void AddSubstanceClick();
    void RemoveSubstanceClick();
    void ChangeSubstanceClick();
    void ZeroValues();
    void RemoveAllSubstances();
    void FillFromPermits();
    void RemoveSite();
    void EditSite();

protected:
    // Background tints of the cells: typed actual amount, typed permitted
    // amounts, values chosen rather than typed, values computed or read.
    enum class Tint { White, Green, Yellow, Blue };
    static CellLook Look(Tint tint, bool current);

    // Columns of the grid: read-only; typed amount with its sum; read-only
    // with its sum; money ("0.00") with its sum; the name with "СУММА:"
    // under it, as wide as given whatever the names (the figures stay in
    // sight; the user may widen it); hidden keys.
    static GridColumn ReadColumn(const char* field, const char* title, int width);
    static GridColumn TypedColumn(const char* field, const char* title, int width);
    static GridColumn SumColumn(const char* field, const char* title, int width);
    static GridColumn MoneyColumn(const char* field, const char* title, int width);
    static GridColumn NameColumn(const char* title, int width);
    static QList<GridColumn> HiddenColumns(std::initializer_list<const char*> fields);

    TFraSitePanel(TSiteKind kind, QWidget* parent);

    const TSiteKind& Kind() const { return m_kind; }
    TPollutantRowModel& RowModel() const { return *m_rowModel; }

    virtual QList<GridColumn> Columns() const = 0;
    virtual CellLook CellTint(const DataSet& rows, int row, const QString& field, bool current) const = 0;
    // The kind's own editing rules, once the columns are built.
    virtual void PrepareGrid() {}
    virtual std::unique_ptr<TPollutantRowModel> CreateRowModel(DataSet* rows, int promId) const = 0;
    // The substance chosen in the kind's norms reference (standing on the
    // given one when not -1); -1 when nothing was chosen.
    virtual int ChooseSubstance(int currentId) = 0;
    // Runs the kind's site edit dialog.
    virtual void ExecEditDialog() = 0;
    // A double-click on the permit lines.
    virtual void RaisePermits() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateHeader();
    QWidget* CreatePermitLine(int number);
    QWidget* CreateToolStrip();
    QLineEdit* HeaderField(const QString& objectName, const QString& accessibleName);
    void BeforePost(DataSet& rows) const;
    void ApplyRecordMoving();
    void ShowHeader();
    void LoadRows();
    // Runs an operation on the rows; after a failure the rows are read again.
    void ChangeRows(const std::function<void()>& operation);
    void UpdateTray();
    void UpdateRemoveButton();
    void ShowActionsMenu();
    void OnDoubleClick(const QString& field, bool hasRows);
    void MoveRow(int from, int to);

    TSiteKind m_kind;
    int m_promId = 0;
    bool m_initialized = false;
    bool m_silentMoving = false;
    DataSet* m_rows = nullptr;
    DataGrid* m_grid = nullptr;
    std::unique_ptr<TcFactors> m_factors;
    std::unique_ptr<TPromplaceCacheModel> m_cache;
    std::unique_ptr<TPromplacePermitModel> m_permits;
    std::unique_ptr<TPollutantRowModel> m_rowModel;

    QLabel* m_lblCaption = nullptr;
    QLineEdit* m_edtName = nullptr;
    QLineEdit* m_edtAddress = nullptr;
    QToolButton* m_btnEditProm = nullptr;
    std::array<QWidget*, 2> m_certLines{};
    QLabel* m_lblFirstCert = nullptr;
    // Date, number and period of each line.
    std::array<std::array<QLineEdit*, 3>, 2> m_certFields{};
    QToolButton* m_btnAddSubstance = nullptr;
    QToolButton* m_btnRemoveSubstance = nullptr;
    QToolButton* m_btnActions = nullptr;
    QMenu* m_mnuActions = nullptr;
    QAction* m_actRemoveProm = nullptr;
};
