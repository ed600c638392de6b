#include "ops/waste/TcWasteOps.h"

#include "base/TcNumFormatter.h"
#include "calc/cascade/TcWasteCascade.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/hierarchy/TcRemove.h"
#include "calc/permits/TcPermitRowFill.h"
#include "calc/recount/TcRecount.h"
#include "calc/rows/TWasteModel.h"
#include "ops/waste/TcWasteRows.h"
#include "platform/data/DataSet.h"
#include "platform/data/RecordMover.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbHelper.h"
#include "storage/TcUpdateSet.h"

#include <exception>
#include <functional>

namespace {
QString OfObject(int promId)
{
    return QStringLiteral(" where [id_prom] = ") + QString::number(promId);
}

void Exec(const QString& sql)
{
    TcDataTransaction::Run([&sql] { TcDbHelper::Exec(sql); });
}

// The shown rows keep what is stored: after a failed change they are read
// again. The change's error is the one the caller gets.
void ChangeRows(TcWasteRows& rows, const std::function<void()>& change)
{
    try {
        TcDataTransaction::Run(change);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        try {
            rows.Reload();
        } catch (...) {
            // The change's error says more than a failed read after it.
        }
        std::rethrow_exception(error);
    }
}

// Rows added by silent mode: no warnings of a kind listed twice.
constexpr int kSilent = 1;
}

void TcWasteOps::AddWaste(TcWasteRows& rows, const TKind& kind)
{
    ChangeRows(rows, [&] { rows.Model().AddSubstance(kind.fkko, kind.customId, kind.isCustom, 0); });
}

void TcWasteOps::ChangeWaste(TcWasteRows& rows, const TKind& kind)
{
    ChangeRows(rows, [&] { rows.Model().EditSubstance(kind.fkko, kind.customId, kind.isCustom); });
}

void TcWasteOps::RemoveWaste(TcWasteRows& rows)
{
    ChangeRows(rows, [&rows] { rows.Rows().Delete(); });
}

void TcWasteOps::MoveRow(TcWasteRows& rows, int from, int to)
{
    ChangeRows(rows, [&] { RecordMover(rows.Rows()).Move(from, to); });
}

void TcWasteOps::ZeroValues(int promId)
{
    Exec("update [garbage] set [lim] = 0, [fact_lim] = 0, [fact_overlim] = 0, [traff_formed] = 0, [traff_import] = 0, "
         "[traff_used] = 0, [traff_del] = 0, [traff_export] = 0, [traff_export1] = 0, [placed] = 0, [incl_lim] = 0, "
         "[incl_overlim] = 0, [mass] = 0, [total_lim] = 0, [total_over_lim] = 0, [total] = 0"
         + OfObject(promId));
}

void TcWasteOps::RemoveAll(int promId)
{
    Exec("delete from [garbage]" + OfObject(promId));
}

void TcWasteOps::LimitsByFact(int promId)
{
    Exec("update [garbage] set [lim] = [placed]" + OfObject(promId));
}

// The rows are added by the row model on a set of the operation's own, each
// stored before the next kind is looked for, so a kind of two limits is
// added once.
void TcWasteOps::FillByLimits(int promId)
{
    TcDataTransaction::Run([promId] {
        const TcPermitRowFill fill(promId);
        fill.RemoveRows();
        TcWasteRows rows;
        rows.Open(promId);
        fill.Fill([&rows](const TcPermitRowFill::TPermitSubstance& waste) {
            rows.Model().AddSubstance(waste.fkko, waste.customId, waste.isCustom, kSilent);
        });
    });
}

void TcWasteOps::Save(int promId, const TcWasteObject& object)
{
    TcUpdateSet set;
    set.Add(QStringLiteral("name"), object.name);
    set.Add(QStringLiteral("address"), object.address);
    set.Add(QStringLiteral("prom_zona"), object.promZona);
    set.Add(QStringLiteral("spec_polygon"), object.specPolygon);
    set.Add(QStringLiteral("regnv"), object.regnv);
    set.Add(QStringLiteral("factor_place"), object.factorPlace);
    const QString id = QString::number(promId);
    TcDataTransaction::Run([&] {
        TcDbHelper::Exec("update [prom] set " + set.GetSetString() + " where [id] = " + id);
        TcDbHelper::Exec("update [garbage] set [factor_place] = " + TcNumFormatter::ToDotString(object.factorPlace)
                         + OfObject(promId));
        TcRecount::Waste(promId, QStringLiteral("id_prom"));
    });
}

void TcWasteOps::Remove(int promId)
{
    TcDataTransaction::Run([promId] { TcRemove::Remove(promId, TcNodeLevel::Site); });
}

bool TcWasteOps::Cascade(TcWasteCascade& cascade)
{
    bool show = false;
    TcDataTransaction::Run([&] { show = cascade.Calculate(); });
    return show;
}
