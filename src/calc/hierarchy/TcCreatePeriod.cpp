/*
 * Creates the year and quarter rows of an organisation and finds existing quarters. CreateYear
 * writes the organisation's factors, read through TOrgModel, into [year]. CreateQuarter copies the
 * coefficient columns of its [year] row into [quarter]. Both insert inside a TcDataTransaction and
 * then read the new key back by its natural key: organisation and year number, or year key and
 * quarter label. InflationYears gives the range of year numbers callers allow.
 */
#include "calc/hierarchy/TcCreatePeriod.h"

#include "base/TcError.h"
#include "base/TcSqlLiteral.h"
#include "model/TOrgModel.h"
#include "model/TcCoefficientColumns.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

#include <QStringList>

namespace {
QString Num(int value)
{
    return QString::number(value);
}

// Shared by YearExists and by CreateYear's key read-back.
QString YearCondition(int orgId, int year)
{
    return QStringLiteral("[id_org] = ") + Num(orgId) + QStringLiteral(" and [year] = ") + Num(year);
}
}

TcCreatePeriod::YearRange TcCreatePeriod::InflationYears()
{
    // When Next finds no row, both bounds stay 0 and Contains accepts only year 0.
    TcQuery row(
        TcDbHelper::SprQuery(QStringLiteral("select min(year) as firstYear, max(year) as lastYear from [infl]")));
    YearRange result;
    if (row.Next()) {
        result.first = row.GetInteger(QStringLiteral("firstYear"));
        result.last = row.GetInteger(QStringLiteral("lastYear"));
    }
    return result;
}

bool TcCreatePeriod::YearExists(int orgId, int year)
{
    // Any count other than zero counts as existing, duplicates included.
    return TcDbHelper::Count(QStringLiteral("year"), QStringLiteral("where ") + YearCondition(orgId, year)) != 0;
}

int TcCreatePeriod::CreateYear(int orgId, int year)
{
    // orgId must name an existing organisation, because the returned model is used directly.
    const std::unique_ptr<TOrgModel> org = TOrgModel::Get(orgId);
    // Reference into the model, valid while org lives, which is the whole function.
    const TFactors& factors = org->Factors();
    using L = TcSqlLiteral;
    int id = 0;
    TcDataTransaction::Run([&] {
        // Values follow the column list: the two factor ids, Factor2Id into [cb1] and Factor12Id
        // into [cb2], then cf, rbK and s_dop as float literals and the flag as a boolean literal.
        TcStorage::Exec(QStringLiteral("insert into [year] ([id_org], [year], [atmosphere_factor_id], "
                                       "[water_factor_id], [cb1], [cb2], [cf], [rbK], [s_dop], [rbk_enabled]) "
                                       "values (")
                        + QStringList{Num(orgId), Num(year), Num(factors.AtmosphereFactorId),
                                      Num(factors.WaterFactorId()), Num(factors.Factor2Id), Num(factors.Factor12Id),
                                      L::Float(factors.Cf), L::Float(factors.Rbk), L::Float(factors.SDop),
                                      L::Boolean(factors.RbkEnabled)}
                              .join(QStringLiteral(", "))
                        + QLatin1Char(')'));
        // Read back by organisation and year number, so an existing row with that number would
        // share the match; hence the caller checks YearExists.
        id = TcDbHelper::ScalarInteger(QStringLiteral("id_year"), QStringLiteral("select [id_year] from [year] where ")
                                                                      + YearCondition(orgId, year));
    });
    return id;
}

QString TcCreatePeriod::QuarterText(int quarter)
{
    // Quarter rows store their number as text, e.g. 3 becomes "3 кв"; FindQuarter and
    // CreateQuarter match on this exact label.
    return Num(quarter) + QStringLiteral(" кв");
}

int TcCreatePeriod::FindQuarter(int yearId, int quarter)
{
    return TcDbHelper::ScalarInteger(QStringLiteral("id_quarter"),
                                     QStringLiteral("select [id_quarter] from [quarter] where [id_year] = ")
                                         + Num(yearId) + QStringLiteral(" and [quarter] = ")
                                         + TcSqlLiteral::Text(QuarterText(quarter)));
}

int TcCreatePeriod::CreateQuarter(int yearId, int quarter)
{
    // Checked before the transaction starts, so an out-of-range number writes nothing.
    if (quarter < 1 || quarter > 4)
        throw TcError(QStringLiteral("Квартала с номером %1 в году нет").arg(quarter));
    int id = 0;
    TcDataTransaction::Run([&] {
        // The year row gives the organisation key and every coefficient column.
        TcQuery year(TcDbHelper::Query(QStringLiteral("select [id_org], [id_year], ")
                                       + TcCoefficientColumns::SelectList()
                                       + QStringLiteral(" from [year] where [id_year] = ") + Num(yearId)));
        if (!year.Next())
            throw TcError(QStringLiteral("Год с ключом %1 не найден").arg(yearId));
        const TcCoefficientColumns coefficients(year);
        // [perv_corr] is written false. The coefficient values are rendered in this column list's
        // order, which differs from CreateYear's order.
        TcStorage::Exec(
            QStringLiteral("insert into [quarter] ([id_org], [id_year], [quarter], [perv_corr], [cb1], "
                           "[cb2], [atmosphere_factor_id], [water_factor_id], [cf], [rbK], "
                           "[rbk_enabled], [s_dop]) values (")
            + Num(year.GetInteger(QStringLiteral("id_org"))) + QStringLiteral(", ") + Num(yearId) + QStringLiteral(", ")
            + TcSqlLiteral::Text(QuarterText(quarter)) + QStringLiteral(", ") + TcSqlLiteral::Boolean(false)
            + QStringLiteral(", ")
            + coefficients.Values({QStringLiteral("cb1"), QStringLiteral("cb2"), QStringLiteral("atmosphere_factor_id"),
                                   QStringLiteral("water_factor_id"), QStringLiteral("cf"), QStringLiteral("rbK"),
                                   QStringLiteral("rbk_enabled"), QStringLiteral("s_dop")})
            + QLatin1Char(')'));
        // The key is read back through FindQuarter with the same label, still inside the
        // transaction.
        id = FindQuarter(yearId, quarter);
    });
    return id;
}
