/*
 * Fills and computes rows of [atmosphere] for one site. Substances come from the DirAtmosphere
 * classifier, permitted amounts from sums over [atmosphere_cert], and coefficients from the site's
 * factors. AddSubstance and ChangeSubstance first read the substance and its limits, then open the
 * record (Append or Edit), fill it through SetSubstance and store it. AddSubstance also seeds the
 * actual emission and the factors. CalculateRow works on the current record only: it normalises
 * the inputs, splits the emission, and writes the priced parts and the total.
 */
#include "calc/rows/TAtmosphereModel.h"

#include "base/TcCalcNumber.h"
#include "base/TcFieldValue.h"
#include "calc/factors/TcFactors.h"
#include "calc/rows/TPromplaceCacheModel.h"
#include "calc/rows/TcLimitSplit.h"
#include "platform/data/DataSet.h"
#include "platform/jet/JetRecordset.h"

#include <algorithm>
#include <iterator>

namespace {
// The actual emission times the larger norm times this must stay within 1e11.
constexpr int kThresholdMultiplier = 120;
// SetSubstance writes this into [factor_norm] for every added or changed row, and CalculateRow
// applies that column only to the above-limit payment.
constexpr int kAboveLimitFactor = 5;
const QString kTable = QStringLiteral("atmosphere");
}

TAtmosphereModel::TAtmosphereModel(DataSet* grid, int promId) : TPollutantRowModel(grid, promId)
{
}

// The parts are priced before they are normalised for storing.
void TAtmosphereModel::CalculateRow()
{
    using Num = TcCalcNumber;
    // The norms are normalised and written back first, because the larger of the two bounds the
    // actual emission that is checked next.
    const long double normPdv = Num::N(Extended(QStringLiteral("norm_pay_pdv")));
    const long double normVsv = Num::N(Extended(QStringLiteral("norm_pay_vsv")));
    SetExtended(QStringLiteral("norm_pay_pdv"), normPdv);
    SetExtended(QStringLiteral("norm_pay_vsv"), normVsv);

    const long double fact = CheckedAmount(Num::N(Extended(QStringLiteral("fact_emmision"))),
                                           std::max(normPdv, normVsv), kThresholdMultiplier);
    SetExtended(QStringLiteral("fact_emmision"), fact);

    const long double ustPdv = Num::N(Extended(QStringLiteral("ust_pdv")));
    const long double ustVsv = Num::N(Extended(QStringLiteral("ust_vsv")));
    SetExtended(QStringLiteral("ust_pdv"), ustPdv);
    SetExtended(QStringLiteral("ust_vsv"), ustVsv);
    // The split takes the normalised emission and limits; its three parts feed the three payments
    // below.
    const TcLimitSplit split = TcLimitSplit::Of(fact, ustPdv, ustVsv);

    const long double gas = Extended(QStringLiteral("factor_gas"));
    const long double aboveLimit = Extended(QStringLiteral("factor_norm"));
    const long double ecol = Extended(QStringLiteral("factor_ecol"));
    const long double factor2 = Extended(QStringLiteral("addit_factor2"));
    const long double factor12 = Extended(QStringLiteral("addit_factor12"));
    const long double infl = Inflation();

    // Each payment is rounded to money separately. The within-limit part uses the ПДВ norm; the
    // temporary and above-limit parts both use the ВСВ norm, and only the above-limit payment
    // carries [factor_norm]. For example, with all other coefficients 1, [factor_norm] 5, a ВСВ
    // norm of 100 and 2 tonnes above the limit, [pay_slv] is 1000.
    const long double payPdv = Num::Money(split.Within * normPdv * gas * ecol * factor2 * factor12 * infl);
    const long double payVsv = Num::Money(split.Temporary * normVsv * gas * ecol * factor2 * factor12 * infl);
    const long double paySlv = Num::Money(split.Above * normVsv * gas * aboveLimit * ecol * factor2 * factor12 * infl);

    SetExtended(QStringLiteral("incl_pdv"), Num::N(split.Within));
    SetExtended(QStringLiteral("incl_vsv"), Num::N(split.Temporary));
    SetExtended(QStringLiteral("incl_slv"), Num::N(split.Above));
    SetExtended(QStringLiteral("factor_infl"), infl);
    SetExtended(QStringLiteral("pay_pdv"), payPdv);
    SetExtended(QStringLiteral("pay_vsv"), payVsv);
    SetExtended(QStringLiteral("pay_slv"), paySlv);
    // [total] is the sum of the three already rounded payments, rounded again by R2.
    SetExtended(QStringLiteral("total"), Num::R2(payPdv + payVsv + paySlv));
    // The checked columns are the same set as TcRecountInput::AirOutput, which lists what the SQL
    // recount writes for this table.
    RequireFinite({QStringLiteral("incl_pdv"), QStringLiteral("incl_vsv"), QStringLiteral("incl_slv"),
                   QStringLiteral("pay_pdv"), QStringLiteral("pay_vsv"), QStringLiteral("pay_slv"),
                   QStringLiteral("total")});
}

// The comparison is exact, so only these stored numbers pass: 4.5 passes, while 4.50001 and 5 do
// not.
bool TAtmosphereModel::IsGasFactor(double value)
{
    constexpr double allowed[] = {1, 4.5, 6, 12, 25, 120};
    return std::find(std::begin(allowed), std::end(allowed), value) != std::end(allowed);
}

TAtmosphereModel::TAtmosphereLimits TAtmosphereModel::GetSubstanceLimits(const QString& substanceName) const
{
    // Sums the [pdv] and [vsv] permit columns of [atmosphere_cert] for this substance name.
    const PermitSums sums = ReadPermitSums(QStringLiteral("atmosphere_cert"), QStringLiteral("pdv"),
                                           QStringLiteral("vsv"), substanceName);
    TAtmosphereLimits limits;
    limits.Pdv = TcCalcNumber::M(sums.permitted);
    // Only the temporary limit is clamped: a negative sum becomes 0, while the ПДВ limit keeps its
    // sign.
    limits.Vsv = std::max(0.0L, TcCalcNumber::M(sums.temporary));
    return limits;
}

void TAtmosphereModel::AddSubstance(int substanceId, int silentMode)
{
    const auto substance = ReadSubstance(substanceId);
    if (!substance)
        return;
    // The duplicate warning is issued only when silentMode is 0. The limits are read before Append
    // opens the new record.
    if (silentMode == 0)
        CheckDuplicate(kTable, QStringLiteral("name"), substance->Name, QStringLiteral("id_prom"), PromId());
    const TAtmosphereLimits limits = GetSubstanceLimits(substance->Name);

    Grid().Append();
    SetSubstance(*substance, limits);
    // A new row starts with the actual emission equal to the permitted one.
    SetExtended(QStringLiteral("fact_emmision"), TcCalcNumber::M(limits.Pdv));
    // The site factors are written after SetSubstance. SetSiteKeys then fills the keys before
    // PostNew stores the row.
    const TcFactors& factors = Factors();
    SetExtended(QStringLiteral("factor_ecol"), factors.AtmosphereFactor);
    SetExtended(QStringLiteral("addit_factor2"), factors.Factor2);
    SetExtended(QStringLiteral("addit_factor12"), factors.Factor12);
    SetSiteKeys();
    PostNew();
}

void TAtmosphereModel::ChangeSubstance(int substanceId)
{
    const auto substance = ReadSubstance(substanceId);
    // An unknown substance, or one that CanChangeTo refuses, leaves the record untouched. Unlike
    // AddSubstance, the duplicate check here always runs.
    if (!substance || !CanChangeTo(substanceId))
        return;
    CheckDuplicate(kTable, QStringLiteral("name"), substance->Name, QStringLiteral("id_prom"), PromId());
    const TAtmosphereLimits limits = GetSubstanceLimits(substance->Name);
    // Edit keeps the record's other columns, so [fact_emmision] keeps its value while the limits
    // and norms are replaced.
    Grid().Edit();
    SetSubstance(*substance, limits);
    Grid().Post();
}

QString TAtmosphereModel::GetDataSetString() const
{
    // Reads only the rows of this site, in ascending [ordering].
    return QStringLiteral(
               "select [code], [name], [unit_measure], [ust_pdv], [ust_vsv], [fact_emmision], [incl_pdv], [incl_vsv], "
               "[incl_slv], [norm_pay_pdv], [norm_pay_vsv], [factor_gas], [factor_norm], [factor_ecol], "
               "[addit_factor2], [addit_factor12], [factor_infl], [pay_pdv], [pay_vsv], [pay_slv], [total], [id_prom], "
               "[id_type], [id_obj], [id_quarter], [id_year], [id_org], [id], [year_v], [is_associated_gas], "
               "[ordering], [id_substance] from [atmosphere] where [id_prom] = ")
           + QString::number(PromId()) + QStringLiteral(" ORDER BY [ordering] ASC");
}

std::optional<TAtmosphereModel::TAtmosphereSubstance> TAtmosphereModel::ReadSubstance(int substanceId)
{
    // A missing classifier row gives nullopt, which both callers treat as nothing to do.
    const auto row = ReadClassifier(QStringLiteral("DirAtmosphere"), substanceId);
    if (!row)
        return std::nullopt;
    TAtmosphereSubstance substance;
    substance.Id = substanceId;
    // The code is read from [code1]; the year stays text until SetSubstance converts it.
    substance.Code = Number(*row, QStringLiteral("code1"));
    substance.Name = TcFieldValue::AsString(row->FieldByName(QStringLiteral("name")));
    substance.Year = TcFieldValue::AsString(row->FieldByName(QStringLiteral("year")));
    substance.IsAssociatedGas = TcFieldValue::AsBoolean(row->FieldByName(QStringLiteral("is_associated_gas")));
    substance.Pdv = Norm(*row, QStringLiteral("PDV"));
    substance.Vsv = Norm(*row, QStringLiteral("VSV"));
    return substance;
}

void TAtmosphereModel::SetSubstance(const TAtmosphereSubstance& substance, const TAtmosphereLimits& limits) const
{
    // Besides the substance data, every call sets [factor_norm] to kAboveLimitFactor and
    // [factor_gas] to 1, for new and changed rows alike.
    SetValue(QStringLiteral("id_substance"), substance.Id);
    SetValue(QStringLiteral("code"), substance.Code);
    SetValue(QStringLiteral("name"), substance.Name);
    // Surrounding spaces are trimmed first, e.g. " 2005 " gives 2005; a text that is not a whole
    // number gives 0.
    SetValue(QStringLiteral("year_v"), substance.Year.trimmed().toInt());
    SetExtended(QStringLiteral("norm_pay_pdv"), TcCalcNumber::M(substance.Pdv));
    SetExtended(QStringLiteral("norm_pay_vsv"), TcCalcNumber::M(substance.Vsv));
    SetValue(QStringLiteral("unit_measure"), QStringLiteral("тонна"));
    SetValue(QStringLiteral("factor_norm"), kAboveLimitFactor);
    SetExtended(QStringLiteral("ust_pdv"), TcCalcNumber::M(limits.Pdv));
    SetExtended(QStringLiteral("ust_vsv"), TcCalcNumber::M(limits.Vsv));
    SetValue(QStringLiteral("factor_gas"), 1);
    SetValue(QStringLiteral("is_associated_gas"), substance.IsAssociatedGas);
}
