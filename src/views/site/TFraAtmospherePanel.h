#pragma once

#include "views/site/TFraSitePanel.h"

// The view of a site of a stationary-air NV section: the substances it
// emits (table atmosphere) with the permitted and actual amounts the user
// types and the split and payments TAtmosphereModel computes. The associated
// gas coefficient (column factor_gas) is chosen only in rows of associated
// gas, among the values of the reference. The grid is "atmosphereGrid".
class TFraAtmospherePanel : public TFraSitePanel
{
    Q_OBJECT

public:
    explicit TFraAtmospherePanel(QWidget* parent = nullptr);

    static const TSiteKind& AirKind();
    // The values the associated gas coefficient may take.
    static bool IsGasFactor(double value);

Q_SIGNALS:
    void OnNeedChangeCert();

protected:
    QList<GridColumn> Columns() const override;
    CellLook CellTint(const DataSet& rows, int row, const QString& field, bool current) const override;
    void PrepareGrid() override;
    std::unique_ptr<TPollutantRowModel> CreateRowModel(DataSet* rows, int promId) const override;
    int ChooseSubstance(int currentId) override;
    void ExecEditDialog() override;
    void RaisePermits() override { Q_EMIT OnNeedChangeCert(); }

private:
    bool TakeGasFactor(DataSet& rows, QVariant& value);
};
