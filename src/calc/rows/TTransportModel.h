#pragma once

#include "calc/rows/TSubstanceRowModel.h"

#include <QString>

#include <optional>

class TTransportCacheModel;

// Rows of [transport], the fuels that the mobile sources of one transport NV
// section burn; the rows hang on the section itself. The payment of a row is
// the fuel used, in the unit of the norm, times the norm, the coefficients
// on the row and the inflation coefficient of the norm year. See
// TSubstanceRowModel for what the model expects of its view.
class TTransportModel : public TSubstanceRowModel
{
public:
    struct TTransportSubstance
    {
        int Id = 0;
        QString Code;
        QString Name;
        QString UnitMeasure;
        long double NormPay = 0.0L;
        QString Year;
    };

    TTransportModel(DataSet* grid, int nvId);

    void UpdateCache(TTransportCacheModel* cache, int nvId);
    int NvId() const { return m_nvId; }

    void CalculateRow() override;
    // Appends, fills and stores a row of the classifier fuel with no fuel
    // used yet; a missing or ambiguous id adds nothing.
    void AddSubstance(int substanceId);
    // Puts another classifier fuel on the current record and stores it; the
    // fuel used, coefficients, keys and order stay.
    void EditSubstance(int substanceId);
    QString GetDataSetString() const;

private:
    static std::optional<TTransportSubstance> ReadSubstance(int substanceId);
    void SetSubstance(const TTransportSubstance& substance) const;
    void CheckDuplicate(const TTransportSubstance& substance) const;

    int m_nvId;
    const TTransportCacheModel* m_cache = nullptr;
};
