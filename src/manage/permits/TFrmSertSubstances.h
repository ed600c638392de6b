#pragma once

#include "ops/permits/TcPermitSubstances.h"

#include <QDialog>

#include <memory>
#include <optional>

class DataGrid;
class DataSet;
class QLabel;
class QPushButton;
class QToolButton;

// The list of a permit's substances (a limit's waste kinds) with their annual
// amounts, one window for the three kinds: the substances are chosen from
// the kind's classifier and listed once each; only the amounts are typed.
// An emptied amount becomes 0, and every amount is normalised (12 decimals,
// 14 significant digits) before its row is written. A pending edit is
// written when the cell changes, on Enter, when the list loses the focus
// and when the window closes.
class TFrmSertSubstances : public QDialog
{
    Q_OBJECT

public:
    ~TFrmSertSubstances() override;

    // The editor of the permit's kind: TFrmAtmosphereSertSubstances,
    // TFrmWaterSertSubstances or TFrmWasteSertSubstances.
    static std::unique_ptr<TFrmSertSubstances> Create(QWidget* owner, int certId);

    void done(int result) override;

public Q_SLOTS:
    void Add();
    void Remove();
    // Replaces the current row's substance by a newly chosen one.
    void ChangeCurrent();

    // The hint of the waste limit's column title.
    static QString LimitHint();

protected:
    TFrmSertSubstances(QWidget* owner, int certId, const QString& className);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A substance of the air or water classifier.
    struct TPicked
    {
        int id = -1;
        QString name;
        int code = 0;
    };

    void CreateControls();
    void OpenList(int rowId);
    void UpdateButtons();
    void NormaliseAmounts(DataSet& row) const;
    std::optional<TPicked> PickSubstance(int current);
    // Adds the chosen kind; false when the user chose nothing. A duplicate
    // is reported and the choice offered again.
    bool AddOnce(QString* error);
    int CurrentRowId() const;

    TcPermitSubstances::TPermit m_permit;
    std::unique_ptr<DataSet> m_rows;
    QLabel* m_lblHeading = nullptr;
    QLabel* m_lblLifetime = nullptr;
    DataGrid* m_grid = nullptr;
    QToolButton* m_btnAdd = nullptr;
    QToolButton* m_btnRemove = nullptr;
    QPushButton* m_btnClose = nullptr;
};
