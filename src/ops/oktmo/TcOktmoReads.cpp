/*
 * Reads an OKTMO section's row of [object] for its view. Read selects the codes together with the
 * amount columns TcCreateOktmo defines and keeps the amounts by column name. PeriodOf follows the
 * section's year and quarter keys to their texts with the local Scalar helper. ReliefTexts reuses
 * TcOktmoOps::ReliefColumns, so reads and writes name the same columns.
 */
#include "ops/oktmo/TcOktmoReads.h"

#include "calc/hierarchy/TcCreateNv.h"
#include "calc/hierarchy/TcCreateOktmo.h"
#include "ops/oktmo/TcOktmoOps.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

namespace {
QString Num(int value)
{
    return QString::number(value);
}

// Builds "select [column] from [table] where [key] = id" and returns the value as text. For
// example, year, year, id_year and 7 give select [year] from [year] where [id_year] = 7.
QString Scalar(const QString& column, const QString& table, const QString& key, int id)
{
    return TcStorage::Scalar(column, QStringLiteral("select [") + column + QStringLiteral("] from [") + table
                                         + QStringLiteral("] where [") + key + QStringLiteral("] = ") + Num(id))
        .toString();
}
}

const QStringList& TcOktmoReads::AmountColumns()
{
    // Returns the list TcCreateOktmo holds, so both sides name the amounts alike.
    return TcCreateOktmo::AmountColumns();
}

TcOktmoReads::Section TcOktmoReads::Read(int objectId)
{
    // The four code columns come first, then the amounts, joined as [a], [b], ... into the select
    // list.
    const QStringList columns = QStringList{QStringLiteral("kbk"), QStringLiteral("okato"), QStringLiteral("oktmo"),
                                            QStringLiteral("oktmo_region")}
                                + AmountColumns();
    const std::unique_ptr<TcQuery> row = TcStorage::Query(
        QStringLiteral("select [") + columns.join(QStringLiteral("], ["))
        + QStringLiteral("] from [object] where [id_object] = ") + Num(objectId));
    Section section;
    // Only the first row is read, and exists records whether there was one.
    section.exists = row->Next();
    // A missing row reads as empty texts and zeros.
    section.kbk = row->GetString(QStringLiteral("kbk"));
    section.okato = row->GetString(QStringLiteral("okato"));
    section.oktmo = row->GetString(QStringLiteral("oktmo"));
    section.region = row->GetString(QStringLiteral("oktmo_region"));
    for (const QString& column : AmountColumns())
        section.amounts.insert(column, row->GetExtended(column));
    return section;
}

bool TcOktmoReads::HasNv(int objectId, int num)
{
    // A section has the kind when TcCreateNv::Find returns a non-zero key.
    return TcCreateNv::Find(objectId, num) != 0;
}

TcOktmoReads::Period TcOktmoReads::PeriodOf(int objectId)
{
    // Two scalar reads on the section's row give the year and quarter keys, and toInt turns an
    // empty or non-numeric value into 0. The texts then come from [year] and [quarter] by those
    // keys.
    const int yearId =
        Scalar(QStringLiteral("id_year"), QStringLiteral("object"), QStringLiteral("id_object"), objectId).toInt();
    const int quarterId =
        Scalar(QStringLiteral("id_quarter"), QStringLiteral("object"), QStringLiteral("id_object"), objectId).toInt();
    return {Scalar(QStringLiteral("year"), QStringLiteral("year"), QStringLiteral("id_year"), yearId),
            Scalar(QStringLiteral("quarter"), QStringLiteral("quarter"), QStringLiteral("id_quarter"), quarterId)};
}

std::array<QString, 3> TcOktmoReads::ReliefTexts(int objectId)
{
    const std::array<QString, 3>& columns = TcOktmoOps::ReliefColumns();
    // The three relief columns are selected in Reliefs order and returned as stored text, without
    // parsing.
    const std::unique_ptr<TcQuery> row = TcStorage::Query(
        QStringLiteral("select [") + columns[0] + QStringLiteral("], [") + columns[1] + QStringLiteral("], [")
        + columns[2] + QStringLiteral("] from [object] where [id_object] = ") + Num(objectId));
    return {row->GetString(columns[0]), row->GetString(columns[1]), row->GetString(columns[2])};
}
