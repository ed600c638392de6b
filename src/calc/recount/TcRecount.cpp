/*
 * Recomputes row payments with Jet update statements limited to one hierarchy node's key column,
 * and recomputes section totals. Each public entry point runs inside a TcDataTransaction. It
 * checks the input columns first, then the statements derive included amounts, work out payments
 * in kopecks, set negative payments to 0 and total them, and finally the output columns are
 * checked. Okato fills one [object] row through TcOktmoTotals and then subtracts reliefs.
 * QuarterSections does this for every section of a quarter.
 */
#include "calc/recount/TcRecount.h"

#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/recount/TcOktmoTotals.h"
#include "calc/recount/TcRecountInput.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbHelper.h"

namespace {
using In = TcRecountInput;
}

// Semantics the statements rely on: Kopecks rounds money as the row models
// do (TcCalcNumber::R2), so both paths pay a row the same kopeck; Round
// (Jet's, halves to even) only rounds amounts to 12 decimals; CDbl(CStr(x))
// is x rounded to 15 significant digits; "/" divides in floating point.

void TcRecount::Recount(int id, int level)
{
    // This column name is the filter for every statement and check that Recount runs.
    const QString field = TcNodeLevel::SubstanceKey(level);
    // Transport rows belong to an NV section and have no [id_prom]; a site
    // has none of them.
    const bool transport = level != TcNodeLevel::Site;
    // The inputs of all tables are checked before any statement runs, so bad input in one table
    // throws before anything is updated.
    TcDataTransaction::Run([&] {
        In::Require(QStringLiteral("atmosphere"), In::AirInput(), field, id);
        if (transport)
            In::Require(QStringLiteral("transport"), In::TransportInput(), field, id);
        In::Require(QStringLiteral("water"), In::WaterInput(), field, id);
        In::Require(QStringLiteral("garbage"), In::WasteInput(), field, id);
        AtmosphereStatements(id, field);
        if (transport)
            TransportStatements(id, field);
        WaterStatements(id, field);
        WasteStatements(id, field);
    });
}

// The same check-then-update sequence as Recount, limited to the air rows and taking the key
// column directly.
void TcRecount::Atmosphere(int id, const QString& field)
{
    TcDataTransaction::Run([&] {
        In::Require(QStringLiteral("atmosphere"), In::AirInput(), field, id);
        AtmosphereStatements(id, field);
    });
}

void TcRecount::Transport(int id, const QString& field)
{
    TcDataTransaction::Run([&] {
        In::Require(QStringLiteral("transport"), In::TransportInput(), field, id);
        TransportStatements(id, field);
    });
}

void TcRecount::Water(int id, const QString& field)
{
    TcDataTransaction::Run([&] {
        In::Require(QStringLiteral("water"), In::WaterInput(), field, id);
        WaterStatements(id, field);
    });
}

void TcRecount::Waste(int id, const QString& field)
{
    TcDataTransaction::Run([&] {
        In::Require(QStringLiteral("garbage"), In::WasteInput(), field, id);
        WasteStatements(id, field);
    });
}

void TcRecount::AtmosphereStatements(int id, const QString& field)
{
    // The emission is split across the permitted, temporarily agreed and excess bands. For fact
    // 10, pdv 6, vsv 3 this gives 6, 3, 1; for fact 7 it gives 6, 1, 0. The fact − pdv difference
    // is rounded to 15 significant digits before vsv is subtracted.
    Exec(QStringLiteral(
             "update [atmosphere] set [incl_pdv] = Round(iif([fact_emmision] <= [ust_pdv], [fact_emmision], "
             "[ust_pdv]), 12), [incl_vsv] = Round(iif([fact_emmision] <= [ust_pdv], 0, iif([fact_emmision] - "
             "[ust_pdv] < [ust_vsv], [fact_emmision] - [ust_pdv], [ust_vsv])), 12), [incl_slv] = "
             "Round(iif([fact_emmision] - [ust_pdv] - [ust_vsv] <= 0, 0, CDbl(CStr([fact_emmision] - [ust_pdv])) - "
             "[ust_vsv]), 12) "),
         id, field);
    // The excess band is charged at the vsv rate times factor_norm. All three payments share the
    // gas, ecology, additional and inflation factors.
    Exec(QStringLiteral(
             "update [atmosphere] set [pay_pdv] = Kopecks([incl_pdv] * [norm_pay_pdv] * [factor_gas] * [factor_ecol] "
             "* [addit_factor2] * [addit_factor12] * [factor_infl]), [pay_vsv] = Kopecks([incl_vsv] * "
             "[norm_pay_vsv] * [factor_gas] * [factor_ecol] * [addit_factor2] * [addit_factor12] * [factor_infl]), "
             "[pay_slv] = Kopecks([incl_slv] * [norm_pay_vsv] * [factor_norm] * [factor_gas] * "
             "[factor_ecol] * [addit_factor2] * [addit_factor12] * [factor_infl]) "),
         id, field);
    // Negative payments are set to 0 before the total is summed, so the total never includes a
    // negative line.
    for (const char* column : {"pay_pdv", "pay_vsv", "pay_slv"})
        Clamp(QStringLiteral("atmosphere"), QString::fromLatin1(column), id, field);
    // Exec appends the "where" clause, so each statement ends with a space.
    Exec(QStringLiteral("update [atmosphere] set [total] = Kopecks([pay_pdv] + [pay_vsv] + [pay_slv]) "), id, field);
    // The outputs are checked after the updates, still inside the same transaction.
    In::Require(QStringLiteral("atmosphere"), In::AirOutput(), field, id);
}

void TcRecount::TransportStatements(int id, const QString& field)
{
    Exec(QStringLiteral("update [transport] set [total] = Kopecks([fuel_fact] * [norm_pay] * [factor_ecol] * "
                        "[addit_factor2] * [addit_factor12] * [factor_infl]) "),
         id, field);
    Clamp(QStringLiteral("transport"), QStringLiteral("total"), id, field);
    In::Require(QStringLiteral("transport"), In::TransportOutput(), field, id);
}

void TcRecount::WaterStatements(int id, const QString& field)
{
    // The same three-band split as the air rows, applied to fact_dump, ust_pds and ust_vss.
    Exec(QStringLiteral(
             "update [water] set [incl_pds] = Round(iif([fact_dump] <= [ust_pds], [fact_dump], [ust_pds]), 12), "
             "[incl_vss] = Round(iif([fact_dump] <= [ust_pds], 0, iif([fact_dump] - [ust_pds] < [ust_vss], "
             "[fact_dump] - [ust_pds], [ust_vss])), 12), [incl_sls] = Round(iif([fact_dump] - [ust_pds] - "
             "[ust_vss] <= 0, 0, CDbl(Cstr([fact_dump] - [ust_pds])) - [ust_vss]), 12) "),
         id, field);
    // The excess band uses the vss rate times factor_norm_pay. All three payments share
    // factor_subst.
    Exec(QStringLiteral(
             "update [water] set [pay_pds] = Kopecks([incl_pds] * [norm_pay_pds] * [factor_ecol] * [addit_factor2] * "
             "[factor_subst] * [factor_infl]), [pay_vss] = Kopecks([incl_vss] * [norm_pay_vss] * "
             "[factor_ecol] * [addit_factor2] * [factor_subst] * [factor_infl]), [pay_sls] = "
             "Kopecks([incl_sls] * [norm_pay_vss] * [factor_norm_pay] * [factor_ecol] * [addit_factor2] * "
             "[factor_subst] * [factor_infl]) "),
         id, field);
    for (const char* column : {"pay_pds", "pay_vss", "pay_sls"})
        Clamp(QStringLiteral("water"), QString::fromLatin1(column), id, field);
    Exec(QStringLiteral("update [water] set [total] = Kopecks([pay_pds] + [pay_vss] + [pay_sls]) "), id, field);
    In::Require(QStringLiteral("water"), In::WaterOutput(), field, id);
}

// With a positive [fact_overlim] (the part already recognised as above the
// limit) the placement splits at [lim] when the limit is exceeded, else at
// [fact_overlim]; without it, at [lim]. Only the part of [incl_lim] above
// [mass] is charged within the limit.
void TcRecount::WasteStatements(int id, const QString& field)
{
    // For example, formed 100 + imported 20 − used 30 − deleted 10 − exported 5 − exported 5 gives
    // placed 70.
    Exec(QStringLiteral("update [garbage] set [placed] = Round([traff_formed] + [traff_import] - [traff_used] - "
                        "[traff_del] - [traff_export] - [traff_export1], 12) "),
         id, field);
    // Without fact_overlim, placed 70 and lim 50 give incl_lim 50. With fact_overlim 30, incl_lim
    // is 70 − 30 = 40. If placed is below fact_overlim, incl_lim is 0.
    Exec(QStringLiteral("update [garbage] set [incl_lim] = Round(iif([fact_overlim] = 0, iif([placed] < [lim], "
                        "[placed], [lim]), iif([placed] < [fact_overlim], 0, [placed] - [fact_overlim])), 12) "),
         id, field);
    // This must follow the incl_lim update, because it takes the remainder of placed after
    // incl_lim.
    Exec(QStringLiteral("update [garbage] set [incl_overlim] = Round([placed] - [incl_lim], 12) "), id, field);
    // This overrides the two statements above for rows with a positive fact_overlim and placed
    // above lim. For placed 70, lim 50, fact_overlim 30, the 40/30 split becomes 50/20. It calls
    // TcDbHelper::Exec directly because its where clause adds conditions beyond the key.
    TcDbHelper::Exec(QStringLiteral("update [garbage] set [incl_lim] = Round([lim], 12), [incl_overlim] = "
                                    "Round([placed] - [lim], 12) where [")
                     + field + QStringLiteral("] = ") + QString::number(id)
                     + QStringLiteral(" and [fact_overlim] > 0 and [lim] < [placed]"));
    // Only the part of incl_lim above mass is charged, so incl_lim below mass costs 0. The
    // over-limit part is charged with factor_norm_pay.
    Exec(QStringLiteral("update [garbage] set [total_lim] = Kopecks(iif([incl_lim] < [mass], 0, ([incl_lim] - [mass]) "
                        "* [norm_pay] * [factor_place] * [factor_ecol] * [addit_factor2] * [factor_infl])), "
                        "[total_over_lim] = Kopecks([incl_overlim] * [norm_pay] * [factor_norm_pay] * "
                        "[factor_ecol] * [addit_factor2] * [factor_infl]) "),
         id, field);
    for (const char* column : {"total_lim", "total_over_lim"})
        Clamp(QStringLiteral("garbage"), QString::fromLatin1(column), id, field);
    Exec(QStringLiteral("update [garbage] set [total] = Kopecks([total_lim] + [total_over_lim]) "), id, field);
    In::Require(QStringLiteral("garbage"), In::WasteOutput(), field, id);
}

// The rows' payment columns and the section's reliefs are checked first. The totals are then
// written and reliefs applied, and the section's outputs are checked last, all in one transaction.
void TcRecount::Okato(int id)
{
    TcDataTransaction::Run([&] {
        const QString section = QStringLiteral("id_obj");
        In::Require(QStringLiteral("atmosphere"), {"pay_pdv", "pay_vsv", "pay_slv"}, section, id);
        In::Require(QStringLiteral("transport"), {"total"}, section, id);
        In::Require(QStringLiteral("water"), {"pay_pds", "pay_vss", "pay_sls"}, section, id);
        In::Require(QStringLiteral("garbage"), {"total_lim", "total_over_lim"}, section, id);
        In::Require(QStringLiteral("object"), In::Reliefs(), QStringLiteral("id_object"), id,
                    QStringLiteral("id_object"));
        TcOktmoTotals::Read(id).Write(id);
        OkatoPrivelege(id);
        In::Require(QStringLiteral("object"), In::SectionOutput(), QStringLiteral("id_object"), id,
                    QStringLiteral("id_object"));
    });
}

void TcRecount::QuarterSections(int quarterId)
{
    // Every section id is read out before the transaction starts; each Okato call then runs its
    // own Run inside this one.
    const auto sections = TcDbHelper::Query(QStringLiteral("select [id_object] from [object] where [id_quarter] = ")
                                            + QString::number(quarterId));
    QList<int> ids;
    for (; !sections->Eof(); sections->Next())
        ids << sections->FieldByName(QStringLiteral("id_object")).toInt();
    TcDataTransaction::Run([&] {
        for (int id : ids)
            Okato(id);
    });
}

void TcRecount::OkatoPrivelege(int id)
{
    TcDataTransaction::Run([&] {
        // Reliefs are checked for negative values before they are subtracted.
        In::RequireNotNegative(QStringLiteral("object"), In::Reliefs(), QStringLiteral("id_object"), id);
        // A payment to the budget is never negative: reliefs reduce it to 0
        // at most.
        TcDbHelper::Exec(QStringLiteral("update [object] set [total] = Kopecks(iif([sum_noprivelege] - "
                                        "Kopecks([privelege_mp]) - Kopecks([privelege_scb]) - "
                                        "Kopecks([privelege_sewage]) < 0, 0, [sum_noprivelege] - "
                                        "Kopecks([privelege_mp]) - Kopecks([privelege_scb]) - "
                                        "Kopecks([privelege_sewage]))) where [id_object] = ")
                         + QString::number(id));
    });
}

void TcRecount::Exec(const QString& sql, int id, const QString& field)
{
    // The SQL passed in must end in a space, because the where clause is joined straight onto it.
    TcDbHelper::Exec(sql + QStringLiteral("where [") + field + QStringLiteral("] = ") + QString::number(id));
}

void TcRecount::Clamp(const QString& table, const QString& column, int id, const QString& field)
{
    // Only the rows of the given node whose column is negative are set to 0.
    TcDbHelper::Exec(QStringLiteral("update [") + table + QStringLiteral("] set [") + column
                     + QStringLiteral("] = 0 where [") + column + QStringLiteral("] < 0 and [") + field
                     + QStringLiteral("] = ") + QString::number(id));
}
