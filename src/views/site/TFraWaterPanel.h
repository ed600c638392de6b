#pragma once

#include "views/site/TFraSitePanel.h"

// The view of an outlet of a water NV section: the substances it discharges
// (table water) with the permitted and actual amounts the user types and the
// split and payments TWaterModel computes, suspended matter with the
// coefficient of the outlet's set. The grid is "waterGrid".
class TFraWaterPanel : public TFraSitePanel
{
    Q_OBJECT

public:
    explicit TFraWaterPanel(QWidget* parent = nullptr);

    static const TSiteKind& WaterKind();

Q_SIGNALS:
    void OnNeedChangePermits();

protected:
    QList<GridColumn> Columns() const override;
    CellLook CellTint(const DataSet& rows, int row, const QString& field, bool current) const override;
    std::unique_ptr<TPollutantRowModel> CreateRowModel(DataSet* rows, int promId) const override;
    int ChooseSubstance(int currentId) override;
    void ExecEditDialog() override;
    void RaisePermits() override { Q_EMIT OnNeedChangePermits(); }
};
