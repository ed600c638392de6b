/*
 * Edits to an air site's or water outlet's pollutant rows, each wrapped in TcDataTransaction::Run
 * so that it commits or rolls back whole. Row-level changes go through TPollutantRowModel on the
 * view's set. Bulk changes are plain UPDATE or DELETE statements on the table that TableOf picks
 * from the site's NV kind, limited to the site by OfSite. FillFromPermits combines both paths in
 * one transaction, and Rename checks the name within the section before writing.
 */
#include "ops/site/TcSiteOps.h"

#include "base/TcError.h"
#include "base/TcSqlLiteral.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/hierarchy/TcNvKind.h"
#include "calc/hierarchy/TcRemove.h"
#include "calc/permits/TSertificateModel.h"
#include "calc/permits/TcPermitRowFill.h"
#include "calc/rows/TPollutantRowModel.h"
#include "platform/data/DataSet.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"
#include "storage/TcUpdateSet.h"

#include <QStringList>

namespace {
QString Num(int value)
{
    return QString::number(value);
}

// The row table of the site's kind and the columns zeroing clears.
struct TSiteTable
{
    QString table;
    QStringList zeroed;
};

// Any kind other than air or water raises TcError naming the site and kind. ZeroValues and
// RemoveAllSubstances call this before Run, so such sites are refused before any transaction
// starts.
TSiteTable TableOf(int promId)
{
    switch (const int kind = TSertificateModel::PromKind(promId)) {
    case TcNvKind::Air:
        return {QStringLiteral("atmosphere"),
                {QStringLiteral("ust_pdv"), QStringLiteral("ust_vsv"), QStringLiteral("fact_emmision"),
                 QStringLiteral("incl_pdv"), QStringLiteral("incl_vsv"), QStringLiteral("incl_slv"),
                 QStringLiteral("pay_pdv"), QStringLiteral("pay_vsv"), QStringLiteral("pay_slv"),
                 QStringLiteral("total")}};
    case TcNvKind::Water:
        return {QStringLiteral("water"),
                {QStringLiteral("ust_pds"), QStringLiteral("ust_vss"), QStringLiteral("fact_dump"),
                 QStringLiteral("incl_pds"), QStringLiteral("incl_vss"), QStringLiteral("incl_sls"),
                 QStringLiteral("pay_pds"), QStringLiteral("pay_vss"), QStringLiteral("pay_sls"),
                 QStringLiteral("total")}};
    default:
        throw TcError(QStringLiteral("Объект НВ (ключ %1) вида НВ %2 не имеет строк веществ").arg(promId).arg(kind));
    }
}

QString OfSite(int promId)
{
    // The leading space lets it be appended directly after a table name or a set list.
    return QStringLiteral(" where [id_prom] = ") + Num(promId);
}
}

void TcSiteOps::AddSubstance(TPollutantRowModel& model, int substanceId)
{
    TcDataTransaction::Run([&] { model.AddSubstance(substanceId, 0); });
}

void TcSiteOps::ChangeSubstance(TPollutantRowModel& model, int substanceId)
{
    TcDataTransaction::Run([&] { model.ChangeSubstance(substanceId); });
}

void TcSiteOps::ZeroValues(int promId)
{
    const TSiteTable site = TableOf(promId);
    QStringList assignments;
    // Example for air: this gives "[ust_pdv] = 0, [ust_vsv] = 0, …, [total] = 0", joined into one
    // UPDATE on [atmosphere] for this site.
    for (const QString& column : site.zeroed)
        assignments << QLatin1Char('[') + column + QStringLiteral("] = 0");
    TcDataTransaction::Run([&] {
        TcStorage::Exec(QStringLiteral("update [") + site.table + QStringLiteral("] set ")
                        + assignments.join(QStringLiteral(", ")) + OfSite(promId));
    });
}

void TcSiteOps::RemoveAllSubstances(int promId)
{
    const TSiteTable site = TableOf(promId);
    TcDataTransaction::Run(
        [&] { TcStorage::Exec(QStringLiteral("delete from [") + site.table + QStringLiteral("]") + OfSite(promId)); });
}

// The set is read again between the removal and the fill, so that the rows
// added are the only ones it holds.
void TcSiteOps::FillFromPermits(TPollutantRowModel& model, DataSet& rows)
{
    // The fill object is built outside the transaction from the model's site id; only its removal
    // and fill run inside it.
    const TcPermitRowFill fill(model.PromId());
    TcDataTransaction::Run([&] {
        fill.RemoveRows();
        rows.Refresh();
        // Each permit substance becomes one row added through the model on the view's set. Those
        // rows are therefore stored in the same transaction as the removal.
        fill.Fill([&model](const TcPermitRowFill::TPermitSubstance& substance) {
            model.AddSubstance(substance.substanceId, 1);
        });
    });
}

void TcSiteOps::RemoveSite(int promId)
{
    // Removal runs at site level inside one transaction, so the site and its rows go together.
    TcDataTransaction::Run([&] { TcRemove::Remove(promId, TcNodeLevel::Site); });
}

TcSiteOps::TRename TcSiteOps::Rename(int promId, const QString& name, const QString& address)
{
    // Only the trimmed copy is checked for emptiness and uniqueness. A name of only spaces returns
    // EmptyName without opening a transaction.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return TRename::EmptyName;
    TRename result = TRename::Saved;
    TcDataTransaction::Run([&] {
        // The site's NV section scopes the check below, so sites in other sections may share a
        // name.
        const int nvId = TcDbHelper::ScalarInteger(
            QStringLiteral("id_type"), QStringLiteral("select [id_type] from [prom] where [id] = ") + Num(promId));
        // Excluding the site's own id lets a save that keeps the current name pass. Example:
        // renaming site 7 to a name held by site 9 of the same section returns NameTaken and
        // writes nothing.
        if (TcDbHelper::Count(QStringLiteral("prom"), QStringLiteral("where [name] = ") + TcSqlLiteral::Text(trimmed)
                                                          + QStringLiteral(" and [id] <> ") + Num(promId)
                                                          + QStringLiteral(" and [id_type] = ") + Num(nvId))
            > 0) {
            result = TRename::NameTaken;
            // Returning from the lambda ends the transaction body normally with no update; result
            // carries NameTaken out.
            return;
        }
        // TcUpdateSet builds the set list from the name and address pairs instead of joining them
        // into the statement here.
        TcUpdateSet set;
        set.Add(QStringLiteral("name"), name);
        set.Add(QStringLiteral("address"), address);
        TcStorage::Exec(QStringLiteral("update [prom] set ") + set.GetSetString() + QStringLiteral(" where [id] = ")
                        + Num(promId));
    });
    // The result is Saved unless the lambda changed it; an exception from Run propagates instead
    // of a result.
    return result;
}
