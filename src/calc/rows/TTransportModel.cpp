/*
 * Implements the fuel rows of a transport section. AddSubstance and EditSubstance read a fuel from
 * DirTransport, warn on a duplicate name, write the classifier values onto the record and post it.
 * Posting runs CalculateRow, which normalises the fuel used, multiplies it by the norm, three
 * coefficients and the inflation of the norm year, and rounds the result to money. UpdateCache
 * keeps its own cache pointer for the keys and passes the same one to the base for inflation and
 * settings.
 */
#include "calc/rows/TTransportModel.h"

#include "base/TcCalcNumber.h"
#include "base/TcError.h"
#include "base/TcFieldValue.h"
#include "calc/factors/TcFactors.h"
#include "calc/rows/TTransportCacheModel.h"
#include "platform/data/DataSet.h"
#include "platform/jet/JetRecordset.h"

TTransportModel::TTransportModel(DataSet* grid, int nvId) : TSubstanceRowModel(grid), m_nvId(nvId)
{
}

void TTransportModel::UpdateCache(TTransportCacheModel* cache, int nvId)
{
    m_cache = cache;
    m_nvId = nvId;
    SetRowCache(cache);
}

// No threshold here: a fuel row has a single norm and no above-limit part.
void TTransportModel::CalculateRow()
{
    const long double fuel = TcCalcNumber::N(Extended(QStringLiteral("fuel_fact")));
    // The normalised fuel is written back, so the stored amount is the one that was priced.
    SetExtended(QStringLiteral("fuel_fact"), fuel);
    const long double norm = TcCalcNumber::M(Extended(QStringLiteral("norm_pay")));
    const long double ecol = Extended(QStringLiteral("factor_ecol"));
    const long double factor2 = Extended(QStringLiteral("addit_factor2"));
    const long double factor12 = Extended(QStringLiteral("addit_factor12"));
    const long double infl = Inflation();
    // Inflation is recomputed from year_v on each calculation and stored, so the row shows the
    // factor actually used.
    SetExtended(QStringLiteral("factor_infl"), infl);
    // Example: fuel 10, norm 2.5, coefficients 1.2, 1 and 1, and inflation 1.3 give total
    // Money(39).
    SetExtended(QStringLiteral("total"), TcCalcNumber::Money(fuel * norm * ecol * factor2 * factor12 * infl));
    // The check runs after total is written, so an overflowing product raises TcError and the
    // record is not posted.
    RequireFinite({QStringLiteral("total")});
}

void TTransportModel::AddSubstance(int substanceId)
{
    const auto substance = ReadSubstance(substanceId);
    // A fuel missing from the classifier returns before any warning or append. The duplicate check
    // comes before Append, so the new row is not counted in it.
    if (!substance)
        return;
    CheckDuplicate(*substance);
    // The keys below read m_cache directly rather than through the base's guarded RowCache, so the
    // check is repeated here.
    if (!m_cache)
        throw TcError(QStringLiteral("У модели строк нет кэша"));

    Grid().Append();
    SetSubstance(*substance);
    SetValue(QStringLiteral("fuel_fact"), 0);
    const TcFactors& factors = Factors();
    // Coefficients are copied from the set at the moment of adding; CalculateRow later reads them
    // from the row, not from the set.
    SetExtended(QStringLiteral("factor_ecol"), factors.AtmosphereFactor);
    SetExtended(QStringLiteral("addit_factor2"), factors.Factor2);
    SetExtended(QStringLiteral("addit_factor12"), factors.Factor12);
    SetValue(QStringLiteral("id_type"), m_nvId);
    SetValue(QStringLiteral("id_obj"), m_cache->CachedOKATOId);
    SetValue(QStringLiteral("id_quarter"), m_cache->CachedQuarterId);
    SetValue(QStringLiteral("id_year"), m_cache->CachedYearId);
    SetValue(QStringLiteral("id_org"), m_cache->CachedOrgId);
    // PostNew stores the row, which runs the calculation, and then sets its ordering.
    PostNew();
}

void TTransportModel::EditSubstance(int substanceId)
{
    const auto substance = ReadSubstance(substanceId);
    // CanChangeTo also rejects an empty set, a missing current row and the same fuel, so those
    // cases neither warn nor edit.
    if (!substance || !CanChangeTo(substanceId))
        return;
    CheckDuplicate(*substance);
    // Only the classifier columns and factor_infl are rewritten. Posting recalculates total with
    // the new norm and year, while the fuel used and the coefficients stay.
    Grid().Edit();
    SetSubstance(*substance);
    Grid().Post();
}

QString TTransportModel::GetDataSetString() const
{
    // Every column that the model reads or writes must appear in this select. Rows are limited to
    // the section and sorted by ordering.
    return QStringLiteral("select [code], [fuel_kind], [fuel_fact], [unit_measure], [norm_pay], [factor_ecol], "
                          "[addit_factor2], [addit_factor12], [factor_infl], [total], [id_type], [id_obj], "
                          "[id_quarter], [id_year], [id_org], [year_v], [id], [ordering], [id_substance] from "
                          "[transport] where [id_type] = ")
           + QString::number(m_nvId) + QStringLiteral(" order by [ordering] asc");
}

std::optional<TTransportModel::TTransportSubstance> TTransportModel::ReadSubstance(int substanceId)
{
    const auto row = ReadClassifier(QStringLiteral("DirTransport"), substanceId);
    if (!row)
        return std::nullopt;
    const auto text = [&row](const char* column) {
        return TcFieldValue::AsString(row->FieldByName(QString::fromLatin1(column)));
    };
    TTransportSubstance substance;
    substance.Id = substanceId;
    substance.Code = text("code_moscow");
    substance.Name = text("type_fuel");
    substance.UnitMeasure = text("unit_measure");
    substance.NormPay = Norm(*row, QStringLiteral("norm_pay"));
    substance.Year = text("year");
    return substance;
}

void TTransportModel::SetSubstance(const TTransportSubstance& substance) const
{
    SetValue(QStringLiteral("id_substance"), substance.Id);
    SetValue(QStringLiteral("code"), substance.Code);
    SetValue(QStringLiteral("fuel_kind"), substance.Name);
    SetValue(QStringLiteral("unit_measure"), substance.UnitMeasure);
    // Text that is not a number becomes year 0, whose inflation is 1.
    SetValue(QStringLiteral("year_v"), substance.Year.trimmed().toInt());
    SetExtended(QStringLiteral("norm_pay"), TcCalcNumber::M(substance.NormPay));
    // Inflation reads the year_v just written, so this line must stay after it.
    SetExtended(QStringLiteral("factor_infl"), Inflation());
}

void TTransportModel::CheckDuplicate(const TTransportSubstance& substance) const
{
    // Duplicates are looked up by fuel name within this section's rows only.
    TSubstanceRowModel::CheckDuplicate(QStringLiteral("transport"), QStringLiteral("fuel_kind"), substance.Name,
                                       QStringLiteral("id_type"), m_nvId);
}
