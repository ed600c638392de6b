/*
 * Edits the rows of one permit in the table its TcCertKind names. Every change goes through
 * Change, which runs the lambda in one TcDataTransaction and returns its message: the duplicate
 * check runs first and returns the text to show before anything is written, while a missing permit
 * or own waste raises TcError. KindOf reads the permit's type to pick the table and amount
 * columns; a waste choice is first resolved to the name and code it is stored under, from the
 * reference [fkko] catalogue or from [custom_fkko]. Names are cut to kNameLength characters on
 * every write.
 */
#include "ops/permits/TcPermitSubstances.h"

#include "base/TcError.h"
#include "base/TcSqlLiteral.h"
#include "base/log/TcLogWriter.h"
#include "platform/data/DataSet.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDatabase.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"
#include "storage/TcUpdateSet.h"

#include <functional>

namespace {
// The catalogue duplicate test compares the name cut to this length too, so it matches what an
// earlier insert stored.
constexpr int kNameLength = 255;

QString Num(int value)
{
    return TcSqlLiteral::Integer(value);
}

QString DateText(const TcQuery& row, const QString& field)
{
    // A null date gives the empty string, which Heading and Lifetime then print as it is.
    return row.GetValue(field).isNull() ? QString() : TcLogWriter::DateText(row.GetDateTime(field));
}

// tail is a UTF-8 literal placed after the quoted name.
QString InPermit(const QString& name, const char* tail)
{
    return QStringLiteral("Вещество \"") + name + QStringLiteral("\" ") + QString::fromUtf8(tail);
}

int CountOf(const QString& sql)
{
    // Every query passed here must name its count column cnt.
    return TcStorage::Scalar(QStringLiteral("cnt"), sql).toInt();
}

// A waste kind with the name and code it is stored under.
struct TResolved
{
    QString name;
    QString fkko;
    bool isCustom = false;
    // Stays -1 for a catalogue waste; only an own waste carries the id.
    int customId = -1;
};

TResolved Resolve(const TcPermitSubstances::TWaste& choice)
{
    TResolved waste;
    waste.isCustom = choice.isCustom;
    if (!choice.isCustom) {
        waste.fkko = choice.fkko;
        // A catalogue name comes from the reference storage (Spr); a code not found there raises
        // no error here.
        waste.name = TcStorage::Spr()
                         .Scalar(QStringLiteral("title"), QStringLiteral("select [title] from [fkko] where [fkko] = ")
                                                              + TcSqlLiteral::Text(choice.fkko))
                         .toString();
        return waste;
    }
    waste.customId = choice.customId;
    const auto row = TcStorage::Query(QStringLiteral("select [fkko], [name] from [custom_fkko] where [id] = ")
                                      + Num(choice.customId));
    // An own waste that is not found raises TcError, ending the whole change.
    if (!row->Next())
        throw TcError(QStringLiteral("Собственный отход с ключом %1 не найден").arg(choice.customId));
    waste.fkko = row->GetString(QStringLiteral("fkko"));
    waste.name = row->GetString(QStringLiteral("name"));
    return waste;
}

// The error for a waste kind the permit holds in another row than the one
// given (0: any row).
QString WasteDuplicate(int certId, const TResolved& waste, int exceptRowId)
{
    // exceptRowId 0, as when adding, compares against every row of the permit; a positive id, as
    // when changing, leaves that row out so it may keep its own waste.
    const QString except = exceptRowId > 0 ? QStringLiteral(" and [id] <> ") + Num(exceptRowId) : QString();
    if (waste.isCustom) {
        // An own waste is matched by its id alone among rows flagged as custom.
        const int count = CountOf(QStringLiteral("select count(*) as cnt from [waste_cert] where [is_custom] = -1 "
                                                 "and [id_custom_fkko] = ")
                                  + Num(waste.customId) + QStringLiteral(" and [id_cert] = ") + Num(certId) + except);
        return count > 0 ? InPermit(waste.name, "уже присутствует в сертификате (лимите).") : QString();
    }
    // A catalogue waste is matched on the cut name and the code together, so the same code under
    // another name counts as a different waste.
    const int count = CountOf(QStringLiteral("select count(*) as cnt from [waste_cert] where [is_custom] = 0 "
                                             "and [name] = ")
                              + TcSqlLiteral::Text(waste.name.left(kNameLength)) + QStringLiteral(" and [fkko] = ")
                              + TcSqlLiteral::Text(waste.fkko) + QStringLiteral(" and [id_cert] = ") + Num(certId)
                              + except);
    return count > 0 ? InPermit(waste.name, "уже присутствует в разрешении (лимите).") : QString();
}

QString SubstanceDuplicate(const TcCertKind& kind, int certId, int substanceId, const QString& name)
{
    // Matched by substance id only; the name serves just the message.
    const int count = CountOf(QStringLiteral("select count(*) as cnt from [") + kind.table
                              + QStringLiteral("] where [id_substance] = ") + Num(substanceId)
                              + QStringLiteral(" and [id_cert] = ") + Num(certId));
    return count > 0 ? InPermit(name, "уже присутствует в разрешении.") : QString();
}

// Runs the change in one transaction and returns its error.
QString Change(const std::function<QString()>& change)
{
    QString error;
    // The lambda's return value is carried out through the captured string.
    TcDataTransaction::Run([&] { error = change(); });
    return error;
}
}

QString TcPermitSubstances::TPermit::Heading() const
{
    // The kind is looked up from type on each call, so a type other than 1, 3 or 4 raises TcError
    // here.
    if (Kind().IsWaste())
        return QStringLiteral("Лимит № ") + number + QStringLiteral(", выдан ") + date;
    return QStringLiteral("Разрешение № ") + number + QStringLiteral(", выдано ") + date;
}

QString TcPermitSubstances::TPermit::Lifetime() const
{
    return QStringLiteral("Срок действия: с ") + begin + QStringLiteral(" по ") + end;
}

TcPermitSubstances::TPermit TcPermitSubstances::Read(int certId)
{
    const auto row = TcStorage::Query(
        QStringLiteral("select [type], [number], [date], [date_begin], [date_end] from [certificate] where [id] = ")
        + Num(certId));
    if (!row->Next())
        throw TcError(QStringLiteral("Разрешение с ключом %1 не найдено").arg(certId));
    TPermit permit;
    permit.id = certId;
    // Going through TcCertKind::Of makes an unknown stored type raise TcError on reading instead
    // of later on use.
    permit.type = TcCertKind::Of(row->GetInteger(QStringLiteral("type"))).type;
    permit.number = row->GetString(QStringLiteral("number"));
    permit.date = DateText(*row, QStringLiteral("date"));
    permit.begin = DateText(*row, QStringLiteral("date_begin"));
    permit.end = DateText(*row, QStringLiteral("date_end"));
    return permit;
}

const TcCertKind& TcPermitSubstances::KindOf(int certId)
{
    const QVariant type = TcStorage::Scalar(
        QStringLiteral("type"), QStringLiteral("select [type] from [certificate] where [id] = ") + Num(certId));
    // A missing row reads as the empty string.
    if (type.toString().isEmpty())
        throw TcError(QStringLiteral("Разрешение с ключом %1 не найдено").arg(certId));
    return TcCertKind::Of(type.toInt());
}

void TcPermitSubstances::Open(DataSet& set, const TPermit& permit)
{
    const TcCertKind& kind = permit.Kind();
    // Waste rows have the single [limit] amount and their own-waste link; the other kinds select
    // their two amount columns by the names the kind gives.
    if (kind.IsWaste())
        set.SetCommandText(QStringLiteral("select [name], [fkko], [limit], [id], [id_custom_fkko], [is_custom] from "
                                          "[waste_cert] where [id_cert] = ")
                           + Num(permit.id));
    else
        set.SetCommandText(QStringLiteral("select [id_substance], [name], [code], [") + kind.first
                           + QStringLiteral("], [") + kind.second + QStringLiteral("], [id] from [") + kind.table
                           + QStringLiteral("] where [id_cert] = ") + Num(permit.id));
    // Both selects include [id], the key by which the DataSet writes edits back to the kind's
    // table.
    set.SetTable(kind.table, QStringLiteral("id"));
    set.Open();
}

int TcPermitSubstances::Count(int certId, int type)
{
    // The kind comes from the caller's type, not from the permit row.
    return CountOf(QStringLiteral("select count(*) as cnt from [") + TcCertKind::Of(type).table
                   + QStringLiteral("] where [id_cert] = ") + Num(certId));
}

int TcPermitSubstances::LastRowId(int certId)
{
    // With no rows the max has no value, and toInt turns it into 0.
    return TcStorage::Scalar(QStringLiteral("last"), QStringLiteral("select max([id]) as last from [")
                                                         + KindOf(certId).table + QStringLiteral("] where [id_cert] = ")
                                                         + Num(certId))
        .toInt();
}

QString TcPermitSubstances::AddSubstance(int certId, int substanceId, const QString& name, int code)
{
    return Change([&] {
        // Read inside the transaction, so a missing permit raises TcError before any check.
        const TcCertKind& kind = KindOf(certId);
        const QString duplicate = SubstanceDuplicate(kind, certId, substanceId, name);
        if (!duplicate.isEmpty())
            return duplicate;
        // Both amounts start at 0; the code is stored as given.
        TcStorage::Exec(QStringLiteral("insert into [") + kind.table
                        + QStringLiteral("] ([id_cert], [id_substance], [name], [code], [") + kind.first
                        + QStringLiteral("], [") + kind.second + QStringLiteral("]) values (") + Num(certId)
                        + QStringLiteral(", ") + Num(substanceId) + QStringLiteral(", ")
                        + TcSqlLiteral::Text(name.left(kNameLength)) + QStringLiteral(", ") + Num(code)
                        + QStringLiteral(", 0, 0)"));
        return QString();
    });
}

QString TcPermitSubstances::ChangeSubstance(int certId, int rowId, int substanceId, const QString& name, int code)
{
    return Change([&] {
        const TcCertKind& kind = KindOf(certId);
        // The row is found by its id alone, not limited to this permit.
        const int current = TcStorage::Scalar(QStringLiteral("id_substance"),
                                              QStringLiteral("select [id_substance] from [") + kind.table
                                                  + QStringLiteral("] where [id] = ") + Num(rowId))
                                .toInt();
        // Keeping the same substance returns here, before the duplicate check, which has no row to
        // exclude and would otherwise find this row itself and refuse.
        if (current == substanceId)
            return QString();
        const QString duplicate = SubstanceDuplicate(kind, certId, substanceId, name);
        if (!duplicate.isEmpty())
            return duplicate;
        // Code and name are rewritten only together with the substance; the amounts are left as
        // they are.
        TcUpdateSet set;
        set.Add(QStringLiteral("code"), code);
        set.Add(QStringLiteral("name"), name.left(kNameLength));
        set.Add(QStringLiteral("id_substance"), substanceId);
        TcStorage::Exec(QStringLiteral("update [") + kind.table + QStringLiteral("] set ") + set.GetSetString()
                        + QStringLiteral(" where [id] = ") + Num(rowId));
        return QString();
    });
}

QString TcPermitSubstances::AddWaste(int certId, const TWaste& choice)
{
    return Change([&] {
        const TResolved waste = Resolve(choice);
        const QString duplicate = WasteDuplicate(certId, waste, 0);
        if (!duplicate.isEmpty())
            return duplicate;
        // An empty code is stored as SQL null rather than as empty text.
        const QString fkko = waste.fkko.isEmpty() ? TcSqlLiteral::Null() : TcSqlLiteral::Text(waste.fkko);
        // An own waste stores its id with a true flag; a catalogue waste stores null with a false
        // flag.
        const QString custom = waste.isCustom ? Num(waste.customId) + QStringLiteral(", ") + TcSqlLiteral::Boolean(true)
                                              : QStringLiteral("null, ") + TcSqlLiteral::Boolean(false);
        TcStorage::Exec(QStringLiteral("insert into [waste_cert] ([id_cert], [name], [fkko], [limit], "
                                       "[id_custom_fkko], [is_custom]) values (")
                        + Num(certId) + QStringLiteral(", ") + TcSqlLiteral::Text(waste.name.left(kNameLength))
                        + QStringLiteral(", ") + fkko + QStringLiteral(", 0, ") + custom + QStringLiteral(")"));
        return QString();
    });
}

QString TcPermitSubstances::ChangeWaste(int certId, int rowId, const TWaste& choice)
{
    return Change([&] {
        const TResolved waste = Resolve(choice);
        // The row being changed is excluded, so choosing its own waste again passes the check.
        const QString duplicate = WasteDuplicate(certId, waste, rowId);
        if (!duplicate.isEmpty())
            return duplicate;
        TcUpdateSet set;
        set.Add(QStringLiteral("fkko"), waste.fkko);
        set.Add(QStringLiteral("name"), waste.name.left(kNameLength));
        // A catalogue waste passes the empty string here in place of an own-waste id.
        set.AddNullableInt(QStringLiteral("id_custom_fkko"), waste.isCustom ? Num(waste.customId) : QString());
        // [is_custom] is appended after the set string, from the same flag that decides the link
        // above.
        TcStorage::Exec(QStringLiteral("update [waste_cert] set ") + set.GetSetString()
                        + QStringLiteral(", [is_custom] = ") + TcSqlLiteral::Boolean(waste.isCustom)
                        + QStringLiteral(" where [id] = ") + Num(rowId));
        return QString();
    });
}

void TcPermitSubstances::Remove(int certId, int rowId)
{
    TcDataTransaction::Run([&] {
        // The [id_cert] condition keeps a row id that belongs to another permit from being deleted
        // through this one.
        TcStorage::Exec(QStringLiteral("delete from [") + KindOf(certId).table + QStringLiteral("] where [id] = ")
                        + Num(rowId) + QStringLiteral(" and [id_cert] = ") + Num(certId));
    });
}
