/*
 * Rewrites a site's row amounts from the permits bound to it. RecountProm sets the quarter
 * coefficient and picks air, water or waste from the site's kind. Inside one data transaction it
 * reads the bindings once and passes them to that kind's refill. The refill sums each row's permit
 * amounts over the bindings and writes the totals with update statements, the constructor's flags
 * choosing the columns. Air and water share one code path and differ only in the names held in
 * TSubstanceKind.
 */
#include "calc/permits/TCertRecount.h"

#include "base/TcCalcNumber.h"
#include "base/TcSqlLiteral.h"
#include "calc/permits/TSertificateModel.h"
#include "calc/permits/TcCertDays.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"

#include <algorithm>

namespace {
// Transport (2) is not among these, so RecountProm leaves transport sites untouched.
constexpr int kAir = 1;
constexpr int kWater = 3;
constexpr int kWaste = 4;

QString Num(int value)
{
    return QString::number(value);
}

// Amounts are summed in long double and narrowed to double only when written as an SQL literal.
QString Amount(long double value)
{
    return TcSqlLiteral::Float(static_cast<double>(value));
}
}

TCertRecount::TCertRecount(bool fillLimits, bool fillDump, bool dumpIsFull)
    : fillLimits(fillLimits), fillDump(fillDump), dumpIsFull(dumpIsFull)
{
}

const TCertRecount::TSubstanceKind& TCertRecount::Air()
{
    // A function-local static, built on the first call and shared by every instance.
    static const TSubstanceKind kind{QStringLiteral("atmosphere"),   QStringLiteral("atmosphere_cert"),
                                     QStringLiteral("pdv"),          QStringLiteral("vsv"),
                                     QStringLiteral("ust_pdv"),      QStringLiteral("ust_vsv"),
                                     QStringLiteral("fact_emmision")};
    return kind;
}

const TCertRecount::TSubstanceKind& TCertRecount::Water()
{
    static const TSubstanceKind kind{
        QStringLiteral("water"),   QStringLiteral("water_cert"), QStringLiteral("pds"),      QStringLiteral("vss"),
        QStringLiteral("ust_pds"), QStringLiteral("ust_vss"),    QStringLiteral("fact_dump")};
    return kind;
}

void TCertRecount::RecountProm(int promId)
{
    if (!fillLimits && !fillDump)
        return;
    const int year = TSertificateModel::PromYear(promId);
    // The cast before the division keeps it from being an integer division. For example, a 90-day
    // quarter in a 365-day year gives about 0.2466. The value is set before the kind check, so it
    // changes even for a site that is then skipped.
    cachedQuarterCoef = static_cast<long double>(
                            TcCertDays::DaysInQuarter(year, TSertificateModel::PromQuarter(promId)))
                        / TcCertDays::DaysInYear(year);
    const int kind = TSertificateModel::PromKind(promId);
    if (kind != kAir && kind != kWater && kind != kWaste)
        return;
    // Reading the bindings and every update run inside the same transaction.
    TcDataTransaction::Run([&] {
        const QList<TMapping> mappings = ReadMappings(promId);
        if (kind == kWaste)
            RefillWaste(promId, mappings);
        else
            RefillSubstances(promId, kind == kAir ? Air() : Water(), mappings);
    });
}

QList<TCertRecount::TMapping> TCertRecount::ReadMappings(int promId)
{
    TcQuery query(TcDbHelper::Query(QStringLiteral("select [id], [id_cert], [year_days], [quarter_cross_days], "
                                                   "[period_cross_days] from [cert_mappings] where [id_prom] = ")
                                    + Num(promId)));
    QList<TMapping> mappings;
    while (query.Next()) {
        // Fills TMapping in field order: id_cert, then year_days, quarter_cross_days into
        // quarterDays and period_cross_days into periodDays.
        mappings.append({query.GetInteger(QStringLiteral("id_cert")), query.GetInteger(QStringLiteral("year_days")),
                         query.GetInteger(QStringLiteral("quarter_cross_days")),
                         query.GetInteger(QStringLiteral("period_cross_days"))});
    }
    return mappings;
}

void TCertRecount::RefillSubstances(int promId, const TSubstanceKind& kind, const QList<TMapping>& mappings) const
{
    TcQuery rows(TcDbHelper::Query(QStringLiteral("select [id], [name] from [") + kind.table
                                   + QStringLiteral("] where [id_prom] = ") + Num(promId)));
    // One refill per row of the site, each matched to permit substances by its name.
    while (rows.Next())
        RefillSubstanceRow(rows.GetInteger(QStringLiteral("id")), rows.GetString(QStringLiteral("name")), kind,
                           mappings);
}

// The temporary amount of a permit counts only as far as it exceeds the
// permitted one; a permit whose temporary amount is below adds nothing.
void TCertRecount::RefillSubstanceRow(int rowId, const QString& name, const TSubstanceKind& kind,
                                      const QList<TMapping>& mappings) const
{
    // quarterTotal is the full-quarter amount used with dumpIsFull; the other two are the
    // day-prorated permitted amount and the temporary excess.
    long double quarterTotal = 0.0L;
    long double permittedTotal = 0.0L;
    long double temporaryTotal = 0.0L;
    for (const TMapping& mapping : mappings) {
        TcQuery permit(TcDbHelper::Query(QStringLiteral("select [") + kind.permitted + QStringLiteral("], [")
                                         + kind.temporary + QStringLiteral("] from [") + kind.certTable
                                         + QStringLiteral("] where [id_cert] = ") + Num(mapping.certId)
                                         + QStringLiteral(" and [name] = ") + TcSqlLiteral::Text(name)));
        // A binding whose permit lacks this substance adds nothing. If no binding matches, all
        // three totals stay 0 and 0 is written.
        if (!permit.Next())
            continue;
        const long double permitted = TcCalcNumber::N(permit.GetExtended(kind.permitted));
        const long double temporary = TcCalcNumber::N(permit.GetExtended(kind.temporary));
        // Added for every matching binding, even one with yearDays 0.
        quarterTotal += permitted * cachedQuarterCoef;
        // Skipping yearDays 0 avoids a division by zero. That is the count RecountMapping writes
        // for an empty validity.
        if (mapping.yearDays > 0) {
            // Example: permitted 365, quarterDays 90, yearDays 365 gives a share of 90. A
            // temporary amount of 730 adds 180 − 90 = 90, while a temporary amount of 300 gives
            // 73.97 − 90, which is clamped to 0.
            const long double share = permitted * mapping.quarterDays / mapping.yearDays;
            permittedTotal += share;
            temporaryTotal += std::max(0.0L, temporary * mapping.quarterDays / mapping.yearDays - share);
        }
    }
    // Each total passes through TcCalcNumber::N once after summing, as each permit value did when
    // read.
    quarterTotal = TcCalcNumber::N(quarterTotal);
    permittedTotal = TcCalcNumber::N(permittedTotal);
    temporaryTotal = TcCalcNumber::N(temporaryTotal);

    const QString where = QStringLiteral(" where [id] = ") + Num(rowId);
    const QString update = QStringLiteral("update [") + kind.table + QStringLiteral("] set [");
    if (fillLimits) {
        // Both prorated columns are written in one statement.
        TcDbHelper::Exec(update + kind.rowPermitted + QStringLiteral("] = ") + Amount(permittedTotal)
                         + QStringLiteral(", [") + kind.rowTemporary + QStringLiteral("] = ") + Amount(temporaryTotal)
                         + where);
    }
    if (fillDump) {
        // Without dumpIsFull the actual amount is the prorated permitted total only; the temporary
        // excess is not added.
        TcDbHelper::Exec(update + kind.rowActual + QStringLiteral("] = ")
                         + Amount(dumpIsFull ? quarterTotal : permittedTotal) + where);
    }
}

void TCertRecount::RefillWaste(int promId, const QList<TMapping>& mappings) const
{
    TcQuery rows(TcDbHelper::Query(QStringLiteral("select [id], [fkko], [id_custom_fkko], [is_custom] from [garbage] "
                                                  "where [id_prom] = ")
                                   + Num(promId)));
    while (rows.Next()) {
        // The row's own is_custom flag picks the match: a custom row matches limits by
        // id_custom_fkko with [is_custom] = -1, and a standard row matches by fkko code with
        // [is_custom] = 0.
        const QString condition = rows.GetBoolean(QStringLiteral("is_custom"))
                                      ? QStringLiteral(" and [id_custom_fkko] = ")
                                            + Num(rows.GetInteger(QStringLiteral("id_custom_fkko")))
                                            + QStringLiteral(" and [is_custom] = -1")
                                      : QStringLiteral(" and [fkko] = ")
                                            + TcSqlLiteral::Text(rows.GetString(QStringLiteral("fkko")))
                                            + QStringLiteral(" and [is_custom] = 0");
        RefillWasteRow(rows.GetInteger(QStringLiteral("id")), condition, mappings);
    }
}

void TCertRecount::RefillWasteRow(int rowId, const QString& limitCondition, const QList<TMapping>& mappings) const
{
    // quarterTotal uses the quarter coefficient, quarterDaysTotal the days in the quarter, and
    // yearTotal the days of validity in the year.
    long double quarterTotal = 0.0L;
    long double quarterDaysTotal = 0.0L;
    long double yearTotal = 0.0L;
    for (const TMapping& mapping : mappings) {
        TcQuery limit(TcDbHelper::Query(QStringLiteral("select [limit] from [waste_cert] where [id_cert] = ")
                                        + Num(mapping.certId) + limitCondition));
        if (!limit.Next())
            continue;
        const long double annual = TcCalcNumber::N(limit.GetExtended(QStringLiteral("limit")));
        quarterTotal += annual * cachedQuarterCoef;
        if (mapping.yearDays > 0) {
            quarterDaysTotal += annual * mapping.quarterDays / mapping.yearDays;
            // Example: annual 1000, periodDays 182, yearDays 365 adds 498.63 to yearTotal;
            // quarterDays 90 adds 246.58 to quarterDaysTotal.
            yearTotal += annual * mapping.periodDays / mapping.yearDays;
        }
    }
    const QString where = QStringLiteral(" where [id] = ") + Num(rowId);
    if (fillLimits)
        TcDbHelper::Exec(QStringLiteral("update [garbage] set [lim] = ") + Amount(TcCalcNumber::N(yearTotal)) + where);
    if (fillDump) {
        TcDbHelper::Exec(QStringLiteral("update [garbage] set [traff_formed] = ")
                         + Amount(TcCalcNumber::N(dumpIsFull ? quarterTotal : quarterDaysTotal)) + where);
    }
}
