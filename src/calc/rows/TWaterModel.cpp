/*
 * Fills and prices the rows of the [water] table for one outlet. AddSubstance and EditSubstance
 * first read the classifier row from DirWater and the permit sums from [water_cert]. They then
 * append or edit the record, let SetSubstance write the norms and limits, and store it.
 * CalculateRow reads those stored fields back, checks the actual discharge and splits it into the
 * parts within ПДС, within ВСС and above the limit. It prices each part with the norms and
 * coefficients, then writes the three payments and their total.
 */
#include "calc/rows/TWaterModel.h"

#include "base/TcCalcNumber.h"
#include "base/TcFieldValue.h"
#include "calc/factors/TcFactors.h"
#include "calc/rows/TcLimitSplit.h"
#include "platform/data/DataSet.h"
#include "platform/jet/JetRecordset.h"

#include <algorithm>

namespace {
// The actual discharge times the larger norm times this must stay within 1e11.
constexpr int kThresholdMultiplier = 220;
// SetSubstance stores this in [factor_norm_pay] on every add or edit. CalculateRow multiplies only
// the above-limit payment by it.
constexpr int kAboveLimitFactor = 5;
// The table that the duplicate checks search.
const QString kTable = QStringLiteral("water");
}

// The static is built once, on the first call. AddSubstance compares names with it
// case-insensitively.
const QString& TWaterModel::SuspendedMatter()
{
    static const QString name = QStringLiteral("Взвешенные вещества");
    return name;
}

TWaterModel::TWaterModel(DataSet* grid, int promId) : TPollutantRowModel(grid, promId)
{
}

// Unlike air rows, the norms stay as they are and the parts are normalised
// before they are priced; a negative product is 0 before it is rounded.
void TWaterModel::CalculateRow()
{
    using Num = TcCalcNumber;
    const long double normPds = Extended(QStringLiteral("norm_pay_pds"));
    const long double normVss = Extended(QStringLiteral("norm_pay_vss"));

    // The larger of the two norms goes to the check because both priced parts use one of them. The
    // checked value is written back, so the row shows what was priced.
    const long double fact = CheckedAmount(Num::N(Extended(QStringLiteral("fact_dump"))), std::max(normPds, normVss),
                                           kThresholdMultiplier);
    SetExtended(QStringLiteral("fact_dump"), fact);

    // The limits are normalised and stored again, so the values shown are the ones the split uses.
    const long double ustPds = Num::N(Extended(QStringLiteral("ust_pds")));
    const long double ustVss = Num::N(Extended(QStringLiteral("ust_vss")));
    SetExtended(QStringLiteral("ust_pds"), ustPds);
    SetExtended(QStringLiteral("ust_vss"), ustVss);

    // This is [factor_norm_pay], which SetSubstance sets to kAboveLimitFactor. Here it only scales
    // the above-limit payment.
    const long double aboveLimit = Extended(QStringLiteral("factor_norm_pay"));
    const long double ecol = Extended(QStringLiteral("factor_ecol"));
    const long double factor2 = Extended(QStringLiteral("addit_factor2"));
    const long double suspended = Extended(QStringLiteral("factor_subst"));
    // Inflation is read again on each calculation and stored, so the row keeps the index it was
    // priced with.
    const long double infl = Inflation();
    SetExtended(QStringLiteral("factor_infl"), infl);

    // Example: fact 12, ПДС 10, ВСС 1 gives 10 within, 2 beyond, of which 1 is temporary and 1 is
    // above. These go to [incl_pds], [incl_vss] and [incl_sls].
    const TcLimitSplit split = TcLimitSplit::Of(fact, ustPds, ustVss);
    const long double within = Num::N(split.Within);
    const long double temporary = Num::N(split.Temporary);
    const long double above = Num::N(split.Above);
    SetExtended(QStringLiteral("incl_pds"), within);
    SetExtended(QStringLiteral("incl_vss"), temporary);
    SetExtended(QStringLiteral("incl_sls"), above);

    const long double payPds = Num::Money(normPds * within * ecol * factor2 * suspended * infl);
    const long double payVss = Num::Money(normVss * temporary * ecol * factor2 * suspended * infl);
    // The above-limit part is priced at the ВСС norm times factor_norm_pay. With norm 100, 1 t
    // above, factor 5 and the other coefficients 1, the payment is 500.
    const long double paySls = Num::Money(normVss * above * aboveLimit * ecol * factor2 * suspended * infl);
    SetExtended(QStringLiteral("pay_pds"), payPds);
    SetExtended(QStringLiteral("pay_vss"), payVss);
    SetExtended(QStringLiteral("pay_sls"), paySls);
    // Payments for ПДС and ВСС are added first, then the above-limit payment.
    SetExtended(QStringLiteral("total"), Num::R2((payPds + payVss) + paySls));
    RequireFinite({QStringLiteral("incl_pds"), QStringLiteral("incl_vss"), QStringLiteral("incl_sls"),
                   QStringLiteral("pay_pds"), QStringLiteral("pay_vss"), QStringLiteral("pay_sls"),
                   QStringLiteral("total")});
}

// Unlike air, both sums are clamped at 0 and normalised as amounts.
TWaterModel::TWaterLimits TWaterModel::GetSubstanceLimits(const QString& substanceName) const
{
    // Sums the ПДС and ВСС columns of the outlet's water permits for this substance name.
    const PermitSums sums = ReadPermitSums(QStringLiteral("water_cert"), QStringLiteral("pds"), QStringLiteral("vss"),
                                           substanceName);
    TWaterLimits limits;
    // A negative sum counts as no limit: -2 is stored as 0.
    limits.Pds = TcCalcNumber::N(std::max(0.0L, sums.permitted));
    limits.Vss = TcCalcNumber::N(std::max(0.0L, sums.temporary));
    return limits;
}

// An id missing from the classifier adds nothing. The duplicate check runs only when silentMode is
// 0.
void TWaterModel::AddSubstance(int substanceId, int silentMode)
{
    const auto substance = ReadSubstance(substanceId);
    if (!substance)
        return;
    if (silentMode == 0)
        CheckDuplicate(kTable, QStringLiteral("name"), substance->Name, QStringLiteral("id_prom"), PromId());
    // The limits are read before the record is appended, and the new row is filled from them.
    const TWaterLimits limits = GetSubstanceLimits(substance->Name);

    Grid().Append();
    SetSubstance(*substance, limits);
    // A new row starts with the actual discharge equal to the permitted one.
    SetExtended(QStringLiteral("fact_dump"), limits.Pds);
    const TcFactors& factors = Factors();
    SetExtended(QStringLiteral("factor_ecol"), factors.WaterFactor);
    SetExtended(QStringLiteral("addit_factor2"), factors.Factor2);
    // Only the row of suspended substances gets the set's K; every other substance gets 1.
    const bool suspended = substance->Name.compare(SuspendedMatter(), Qt::CaseInsensitive) == 0;
    SetExtended(QStringLiteral("factor_subst"), suspended ? factors.rbK : 1.0);
    // The site keys are set before PostNew stores the new record.
    SetSiteKeys();
    PostNew();
}

// Nothing changes when the id is unknown or CanChangeTo refuses. Unlike adding, the duplicate
// check always runs.
void TWaterModel::EditSubstance(int substanceId)
{
    const auto substance = ReadSubstance(substanceId);
    if (!substance || !CanChangeTo(substanceId))
        return;
    CheckDuplicate(kTable, QStringLiteral("name"), substance->Name, QStringLiteral("id_prom"), PromId());
    const TWaterLimits limits = GetSubstanceLimits(substance->Name);
    // Only the fields SetSubstance writes are replaced, so [fact_dump] and [factor_subst] keep
    // their values.
    Grid().Edit();
    SetSubstance(*substance, limits);
    Grid().Post();
}

QString TWaterModel::GetDataSetString() const
{
    return QStringLiteral(
               "select [code], [name], [ust_pds], [ust_vss], [fact_dump], [incl_pds], [incl_vss], [incl_sls], "
               "[norm_pay_pds], [norm_pay_vss], [factor_norm_pay], [factor_ecol], [addit_factor2], [factor_subst], "
               "[factor_infl], [pay_pds], [pay_vss], [pay_sls], [total], [year_v], [id_prom], [id_type], [id_obj], "
               "[id_quarter], [id_year], [id_org], [id], [code], [id_substance], [ordering] from [water] where "
               "[id_prom] = ")
           + QString::number(PromId()) + QStringLiteral(" order by [ordering] asc");
}

// Returns nothing when DirWater has no row for the id. The code is read from [code1].
std::optional<TWaterModel::TWaterSubstance> TWaterModel::ReadSubstance(int substanceId)
{
    const auto row = ReadClassifier(QStringLiteral("DirWater"), substanceId);
    if (!row)
        return std::nullopt;
    TWaterSubstance substance;
    substance.Id = substanceId;
    substance.Code = Number(*row, QStringLiteral("code1"));
    substance.Name = TcFieldValue::AsString(row->FieldByName(QStringLiteral("name")));
    substance.Year = TcFieldValue::AsString(row->FieldByName(QStringLiteral("year")));
    substance.Pds = Norm(*row, QStringLiteral("PDS"));
    substance.Vss = Norm(*row, QStringLiteral("VSS"));
    return substance;
}

// A year that is not a number stores 0 through toInt. [factor_norm_pay] goes back to 5 and the
// inflation is refreshed on every add or edit.
void TWaterModel::SetSubstance(const TWaterSubstance& substance, const TWaterLimits& limits) const
{
    SetValue(QStringLiteral("id_substance"), substance.Id);
    SetValue(QStringLiteral("code"), substance.Code);
    SetValue(QStringLiteral("name"), substance.Name);
    SetValue(QStringLiteral("year_v"), substance.Year.trimmed().toInt());
    SetExtended(QStringLiteral("norm_pay_pds"), TcCalcNumber::M(substance.Pds));
    SetExtended(QStringLiteral("norm_pay_vss"), TcCalcNumber::M(substance.Vss));
    SetValue(QStringLiteral("factor_norm_pay"), kAboveLimitFactor);
    SetExtended(QStringLiteral("ust_pds"), limits.Pds);
    SetExtended(QStringLiteral("ust_vss"), limits.Vss);
    SetExtended(QStringLiteral("factor_infl"), Inflation());
}
