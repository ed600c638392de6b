/*
 * Totals one OKTMO section from its rows. Read runs an aggregate query over the air, transport,
 * water and waste rows whose [id_obj] is the section, and rounds each line to kopecks. Complete
 * then derives the grand total and the budget-code totals from those lines. Write stores
 * everything in one update of the [object] row with that [id_object]. Read always calls Complete
 * before returning, so a value from Read is ready to write.
 */
#include "calc/recount/TcOktmoTotals.h"

#include "base/TcCalcNumber.h"
#include "base/TcFieldValue.h"
#include "base/TcSqlLiteral.h"
#include "platform/jet/JetRecordset.h"
#include "storage/TcDbHelper.h"

#include <memory>

namespace {
// Kopecks, halves away from zero, as every payment of the calculation.
double R2(long double value)
{
    return static_cast<double>(TcCalcNumber::R2(value));
}

class Sums
{
public:
    // The id is appended right after SQL text that ends in "= ". The query opens as soon as the
    // object is built.
    Sums(const char* sql, int id) : m_query(TcDbHelper::Query(QString::fromLatin1(sql) + QString::number(id))) {}

    // The named sum rounded to kopecks; a null sum reads as 0.
    double operator[](const char* name) const
    {
        // This reads the query's current record. An aggregate with no group by returns a single
        // row, so no Next call is needed.
        return R2(TcFieldValue::AsDouble(m_query->FieldByName(QString::fromLatin1(name))));
    }

private:
    std::unique_ptr<JetRecordset> m_query;
};
}

TcOktmoTotals TcOktmoTotals::Read(int id)
{
    TcOktmoTotals totals;
    const Sums air("select sum([pay_pdv]) as pdv, sum([pay_vsv]) as vsv, sum([pay_slv]) as slv from [atmosphere] "
                   "where [id_obj] = ",
                   id);
    totals.pdv = air["pdv"];
    totals.vsv = air["vsv"];
    totals.slv = air["slv"];
    // A temporary Sums that is read once and then destroyed, closing its recordset.
    totals.transport = Sums("select sum([total]) as total from [transport] where [id_obj] = ", id)["total"];
    const Sums water("select sum([pay_pds]) as pds, sum([pay_vss]) as vss, sum([pay_sls]) as sls from [water] "
                     "where [id_obj] = ",
                     id);
    totals.pds = water["pds"];
    totals.vss = water["vss"];
    totals.sls = water["sls"];
    const Sums waste("select sum([total_lim]) as lim, sum([total_over_lim]) as overlim from [garbage] "
                     "where [id_obj] = ",
                     id);
    totals.lim = waste["lim"];
    totals.overlim = waste["overlim"];
    totals.Complete();
    return totals;
}

void TcOktmoTotals::Complete()
{
    // Casting the first term to long double makes the whole addition run in extended precision,
    // and the result is rounded once. For example, 0.10 + 0.20 rounds to 0.30.
    air = R2(static_cast<long double>(pdv) + vsv + slv);
    water = R2(static_cast<long double>(pds) + vss + sls);
    waste = R2(static_cast<long double>(lim) + overlim);
    // The grand total adds the nine line values directly rather than the four group totals.
    sum = R2(static_cast<long double>(pdv) + vsv + slv + transport + pds + vss + sls + lim + overlim);
}

void TcOktmoTotals::Write(int id) const
{
    using L = TcSqlLiteral;
    // The transport payment is written both to [pay_transport] and to [kbk2]. The columns
    // sum_noprivelege and kbk1–kbk4 take sum, air, transport, water and waste in that order.
    TcDbHelper::Exec(
        QStringLiteral("update [object] set [pdv] = ") + L::Float(pdv) + QStringLiteral(", [vsv] = ") + L::Float(vsv)
        + QStringLiteral(", [slv] = ") + L::Float(slv) + QStringLiteral(", [pay_transport] = ") + L::Float(transport)
        + QStringLiteral(", [pds] = ") + L::Float(pds) + QStringLiteral(", [vss] = ") + L::Float(vss)
        + QStringLiteral(", [sls] = ") + L::Float(sls) + QStringLiteral(", [garbage_lim] = ") + L::Float(lim)
        + QStringLiteral(", [garbage_overlim] = ") + L::Float(overlim) + QStringLiteral(", [sum_noprivelege] = ")
        + L::Float(sum) + QStringLiteral(", [kbk1] = ") + L::Float(air) + QStringLiteral(", [kbk2] = ")
        + L::Float(transport) + QStringLiteral(", [kbk3] = ") + L::Float(water) + QStringLiteral(", [kbk4] = ")
        + L::Float(waste) + QStringLiteral(" where [id_object] = ") + QString::number(id));
}
