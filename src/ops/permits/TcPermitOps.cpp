/*
 * Runs each permit action in one TcDataTransaction, building SQL by joining values turned into
 * literals by TcSqlLiteral. Create, Edit and Remove write [certificate] themselves; Connect,
 * Disconnect and RemoveMapping hand over to TcMappingRules, and Apply to TCertRecount. BoundSites
 * reads a permit's sites from [cert_mappings], and Edit and Remove use it to have
 * TSertificateModel recount each site's bindings, so the day counts follow changed or removed
 * dates.
 */
#include "ops/permits/TcPermitOps.h"

#include "base/TcSqlLiteral.h"
#include "calc/permits/TCertRecount.h"
#include "calc/permits/TSertificateModel.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"
#include "storage/TcUpdateSet.h"

namespace {
QString Num(int value)
{
    return TcSqlLiteral::Integer(value);
}
}

QList<int> TcPermitOps::BoundSites(int certId)
{
    QList<int> sites;
    // One entry per binding row; a permit with no bindings gives an empty list.
    TcStorage::ForEachRow(QStringLiteral("select [id_prom] from [cert_mappings] where [id_cert] = ") + Num(certId),
                          [&sites](const TcQuery& row) { sites.append(row.GetInteger(QStringLiteral("id_prom"))); });
    return sites;
}

int TcPermitOps::Create(int orgId, int type, const TFields& fields)
{
    int id = 0;
    TcDataTransaction::Run([&] {
        const QString separator = QStringLiteral(", ");
        // [unit_measure] gets the same fixed text for every kind, and the type is written as given
        // without consulting TcCertKind.
        TcStorage::Exec(QStringLiteral("insert into [certificate] ([date], [number], [date_begin], [date_end], "
                                       "[unit_measure], [comment], [type], [id_org]) values (")
                        + TcSqlLiteral::Date(fields.date) + separator + TcSqlLiteral::Text(fields.number) + separator
                        + TcSqlLiteral::Date(fields.begin) + separator + TcSqlLiteral::Date(fields.end) + separator
                        + TcSqlLiteral::Text(QStringLiteral("тонна/год")) + separator
                        + TcSqlLiteral::Text(fields.comment) + separator + Num(type) + separator + Num(orgId)
                        + QStringLiteral(")"));
        // The new id is read back as the greatest [id] among the organisation's permits, in the
        // same transaction as the insert.
        id = TcStorage::Scalar(QStringLiteral("id"),
                               QStringLiteral("select max([id]) as id from [certificate] where [id_org] = ")
                                   + Num(orgId))
                 .toInt();
    });
    return id;
}

bool TcPermitOps::Edit(int certId, const TFields& fields)
{
    bool sharesBegin = false;
    TcDataTransaction::Run([&] {
        TcUpdateSet set;
        set.Add(QStringLiteral("date"), fields.date);
        set.Add(QStringLiteral("number"), fields.number);
        set.Add(QStringLiteral("date_begin"), fields.begin);
        set.Add(QStringLiteral("date_end"), fields.end);
        set.Add(QStringLiteral("comment"), fields.comment);
        TcStorage::Exec(QStringLiteral("update [certificate] set ") + set.GetSetString()
                        + QStringLiteral(" where [id] = ") + Num(certId));
        // New dates change the day counts of every site the permit is bound to.
        for (const int promId : BoundSites(certId)) {
            TSertificateModel::RecountPromMappings(promId);
            // Short-circuit: once true, HasEqualCert is no longer asked, but RecountPromMappings
            // still runs for every remaining site.
            sharesBegin = sharesBegin || TSertificateModel::HasEqualCert(certId, promId);
        }
    });
    return sharesBegin;
}

QList<int> TcPermitOps::Remove(int certId)
{
    QList<int> sites;
    TcDataTransaction::Run([&] {
        // Read before the bindings are deleted, since afterwards [cert_mappings] no longer names
        // these sites.
        sites = BoundSites(certId);
        // The bindings are deleted before the permit row they refer to.
        TcStorage::Exec(QStringLiteral("delete from [cert_mappings] where [id_cert] = ") + Num(certId));
        TcStorage::Exec(QStringLiteral("delete from [certificate] where [id] = ") + Num(certId));
        // An older permit of those sites is no longer cut by the removed one.
        for (const int promId : sites)
            TSertificateModel::RecountPromMappings(promId);
    });
    return sites;
}

TcMappingRules::TOutcome TcPermitOps::Connect(int certId, int promId)
{
    TcMappingRules::TOutcome outcome;
    // Captured by reference so the rules' result outlives the lambda.
    TcDataTransaction::Run([&] { outcome = TcMappingRules::Connect(certId, promId); });
    return outcome;
}

TcMappingRules::TOutcome TcPermitOps::Disconnect(int certId, int promId, const QString& applyCaption)
{
    TcMappingRules::TOutcome outcome;
    TcDataTransaction::Run([&] { outcome = TcMappingRules::Disconnect(certId, promId, applyCaption); });
    return outcome;
}

void TcPermitOps::RemoveMapping(int certId, int promId, bool clearLimits, bool clearFacts)
{
    TcDataTransaction::Run([&] { TcMappingRules::RemoveCleared(certId, promId, clearLimits, clearFacts); });
}

void TcPermitOps::Apply(int promId, bool fillLimits, bool fillDump, bool dumpIsFull)
{
    TcDataTransaction::Run([&] {
        // A fresh recount carries the three flags for this one site only.
        TCertRecount recount(fillLimits, fillDump, dumpIsFull);
        recount.RecountProm(promId);
    });
}
