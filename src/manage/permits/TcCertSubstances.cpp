/*
 * Reads one permit's header and builds the SQL that lists, adds and changes its rows in the table
 * its kind names. Air and water rows point to a classifier substance; waste rows live in
 * waste_cert and hold either a catalogue code or one of the organisation's own wastes. Each add or
 * change first counts matching rows of the same permit and returns a message instead of writing
 * when one exists; an empty return means the statement ran. The constructor must find the permit,
 * since every other method relies on the kind it reads there.
 */
#include "manage/permits/TcCertSubstances.h"

#include "base/TcError.h"
#include "base/TcSqlLiteral.h"
#include "base/log/TcLogWriter.h"
#include "storage/TcDatabase.h"
#include "storage/TcStorage.h"
#include "storage/TcUpdateSet.h"

namespace {
// Longest name stored; names are cut to this both when written and when compared for duplicates,
// so a long name matches its stored form.
constexpr int kNameLength = 255;

// Every id and code put into the statements below goes through this literal form.
QString Num(int value)
{
    return TcSqlLiteral::Integer(value);
}

// A null date column gives an empty string, so Heading or Lifetime then shows nothing after its
// label.
QString DateText(const TcQuery& row, const QString& field)
{
    return row.GetValue(field).isNull() ? QString() : TcLogWriter::DateText(row.GetDateTime(field));
}

// Builds the duplicate message around the quoted name; tail holds the rest of the sentence.
QString InPermit(const QString& name, const char* tail)
{
    return QStringLiteral("Вещество \"") + name + QStringLiteral("\" ") + QString::fromUtf8(tail);
}
}

TcCertSubstances::TcCertSubstances(int certId) : m_certId(certId)
{
    // Throws TcError when the id has no permit row; the kind taken from the stored type code
    // decides the table and columns every later statement uses.
    const auto row = TcStorage::Query(
        QStringLiteral("select [type], [number], [date], [date_begin], [date_end] from [certificate] where [id] = ")
        + Num(certId));
    if (!row->Next())
        throw TcError(QStringLiteral("No permit with key %1").arg(certId));
    m_kind = &TcCertKind::Of(row->GetInteger(QStringLiteral("type")));
    m_number = row->GetString(QStringLiteral("number"));
    m_date = DateText(*row, QStringLiteral("date"));
    m_begin = DateText(*row, QStringLiteral("date_begin"));
    m_end = DateText(*row, QStringLiteral("date_end"));
}

QString TcCertSubstances::Heading() const
{
    // Waste kinds get the limit wording, every other kind the permit wording.
    if (m_kind->IsWaste())
        return QStringLiteral("Лимит № ") + m_number + QStringLiteral(", выдан ") + m_date;
    return QStringLiteral("Разрешение № ") + m_number + QStringLiteral(", выдано ") + m_date;
}

QString TcCertSubstances::Lifetime() const
{
    return QStringLiteral("Срок действия: с ") + m_begin + QStringLiteral(" по ") + m_end;
}

QString TcCertSubstances::ListSql() const
{
    // Waste rows always come from waste_cert with their code and custom-waste columns; other kinds
    // read the kind's table, with the kind's two amount column names.
    if (m_kind->IsWaste())
        return QStringLiteral("select [name], [fkko], [limit], [id], [id_custom_fkko], [is_custom] from [waste_cert] "
                              "where [id_cert] = ")
               + Num(m_certId);
    return QStringLiteral("select [id_substance], [name], [code], [") + m_kind->first + QStringLiteral("], [")
           + m_kind->second + QStringLiteral("], [id] from [") + m_kind->table + QStringLiteral("] where [id_cert] = ")
           + Num(m_certId);
}

// Static, so a permit's rows can be counted without loading the permit; the table comes from the
// type code passed in.
int TcCertSubstances::Count(int certId, int type)
{
    return TcStorage::Scalar(QStringLiteral("cnt"), QStringLiteral("select count(*) as cnt from [")
                                                        + TcCertKind::Of(type).table
                                                        + QStringLiteral("] where [id_cert] = ") + Num(certId))
        .toInt();
}

int TcCertSubstances::LastRowId() const
{
    // The newest row is taken to be the one with the highest id among this permit's rows in the
    // kind's table.
    return TcStorage::Scalar(QStringLiteral("last"), QStringLiteral("select max([id]) as last from [") + m_kind->table
                                                         + QStringLiteral("] where [id_cert] = ") + Num(m_certId))
        .toInt();
}

QString TcCertSubstances::SubstanceDuplicate(int substanceId, const QString& name) const
{
    // The match is on id_substance within this permit only; the name serves only the message.
    const int count = TcStorage::Scalar(QStringLiteral("cnt"),
                                        QStringLiteral("select count(*) as cnt from [") + m_kind->table
                                            + QStringLiteral("] where [id_substance] = ") + Num(substanceId)
                                            + QStringLiteral(" and [id_cert] = ") + Num(m_certId))
                          .toInt();
    return count > 0 ? InPermit(name, "уже присутствует в разрешении.") : QString();
}

QString TcCertSubstances::AddSubstance(int substanceId, const QString& name, int code) const
{
    // The check runs before the insert, so a substance already in the permit leaves the table
    // untouched.
    const QString duplicate = SubstanceDuplicate(substanceId, name);
    if (!duplicate.isEmpty())
        return duplicate;
    // The name is cut to 255 characters and both amount columns start at 0.
    TcStorage::Exec(QStringLiteral("insert into [") + m_kind->table
                    + QStringLiteral("] ([id_cert], [id_substance], [name], [code], [") + m_kind->first
                    + QStringLiteral("], [") + m_kind->second + QStringLiteral("]) values (") + Num(m_certId)
                    + QStringLiteral(", ") + Num(substanceId) + QStringLiteral(", ")
                    + TcSqlLiteral::Text(name.left(kNameLength)) + QStringLiteral(", ") + Num(code)
                    + QStringLiteral(", 0, 0)"));
    return QString();
}

QString TcCertSubstances::ChangeSubstance(int rowId, int substanceId, const QString& name, int code) const
{
    // The row's current substance is read first to see whether anything changes.
    const int current = TcStorage::Scalar(QStringLiteral("id_substance"),
                                          QStringLiteral("select [id_substance] from [") + m_kind->table
                                              + QStringLiteral("] where [id] = ") + Num(rowId))
                            .toInt();
    // Choosing the row's own substance returns at once, so its name and code are not rewritten
    // either.
    if (current == substanceId)
        return QString();
    // Past this point the new substance differs from the row's, so the row itself cannot match and
    // the check needs no exclusion.
    const QString duplicate = SubstanceDuplicate(substanceId, name);
    if (!duplicate.isEmpty())
        return duplicate;
    // Code, name and substance are written together in one update of the row.
    TcUpdateSet set;
    set.Add(QStringLiteral("code"), code);
    set.Add(QStringLiteral("name"), name.left(kNameLength));
    set.Add(QStringLiteral("id_substance"), substanceId);
    TcStorage::Exec(QStringLiteral("update [") + m_kind->table + QStringLiteral("] set ") + set.GetSetString()
                    + QStringLiteral(" where [id] = ") + Num(rowId));
    return QString();
}

TcCertSubstances::TWaste TcCertSubstances::ReadWaste(const TcWasteChoice& choice) const
{
    TWaste waste;
    waste.isCustom = choice.isCustom;
    // For a catalogue choice the name is the title of its code in the reference database; the
    // custom id stays at -1.
    if (!choice.isCustom) {
        waste.fkko = choice.fkko;
        waste.name = TcStorage::Spr()
                         .Scalar(QStringLiteral("title"), QStringLiteral("select [title] from [fkko] where [fkko] = ")
                                                              + TcSqlLiteral::Text(choice.fkko))
                         .toString();
        return waste;
    }
    // A custom choice takes both its code and its name from custom_fkko; an id with no row there
    // raises TcError.
    waste.customId = choice.customId;
    const auto row = TcStorage::Query(QStringLiteral("select [fkko], [name] from [custom_fkko] where [id] = ")
                                      + Num(choice.customId));
    if (!row->Next())
        throw TcError(QStringLiteral("No custom waste with key %1").arg(choice.customId));
    waste.fkko = row->GetString(QStringLiteral("fkko"));
    waste.name = row->GetString(QStringLiteral("name"));
    return waste;
}

QString TcCertSubstances::WasteDuplicate(const TWaste& waste, int exceptRowId) const
{
    // A positive row id adds an exclusion, so the row being changed is not its own duplicate;
    // AddWaste passes 0 to check all rows.
    const QString except = exceptRowId > 0 ? QStringLiteral(" and [id] <> ") + Num(exceptRowId) : QString();
    if (waste.isCustom) {
        // Custom wastes match by their custom id among rows with is_custom = -1.
        const int count = TcStorage::Scalar(QStringLiteral("cnt"),
                                            QStringLiteral("select count(*) as cnt from [waste_cert] where "
                                                           "[is_custom] = -1 and [id_custom_fkko] = ")
                                                + Num(waste.customId) + QStringLiteral(" and [id_cert] = ")
                                                + Num(m_certId) + except)
                              .toInt();
        return count > 0 ? InPermit(waste.name, "уже присутствует в сертификате (лимите).") : QString();
    }
    // Catalogue wastes match by truncated name and code together among rows with is_custom = 0.
    const int count = TcStorage::Scalar(QStringLiteral("cnt"),
                                        QStringLiteral("select count(*) as cnt from [waste_cert] where [is_custom] = 0 "
                                                       "and [name] = ")
                                            + TcSqlLiteral::Text(waste.name.left(kNameLength))
                                            + QStringLiteral(" and [fkko] = ") + TcSqlLiteral::Text(waste.fkko)
                                            + QStringLiteral(" and [id_cert] = ") + Num(m_certId) + except)
                          .toInt();
    return count > 0 ? InPermit(waste.name, "уже присутствует в разрешении (лимите).") : QString();
}

QString TcCertSubstances::AddWaste(const TcWasteChoice& choice) const
{
    // The choice is resolved to code and name before the check, so a missing custom waste stops
    // the add with ReadWaste's TcError.
    const TWaste waste = ReadWaste(choice);
    const QString duplicate = WasteDuplicate(waste, 0);
    if (!duplicate.isEmpty())
        return duplicate;
    // An empty code is stored as SQL null rather than an empty string.
    const QString fkko = waste.fkko.isEmpty() ? TcSqlLiteral::Null() : TcSqlLiteral::Text(waste.fkko);
    // Custom: its id and the true literal; catalogue: null and the false literal. For Custom(7)
    // this gives "7, " followed by the true literal.
    const QString custom = waste.isCustom ? Num(waste.customId) + QStringLiteral(", ") + TcSqlLiteral::Boolean(true)
                                          : QStringLiteral("null, ") + TcSqlLiteral::Boolean(false);
    TcStorage::Exec(QStringLiteral("insert into [waste_cert] ([id_cert], [name], [fkko], [limit], [id_custom_fkko], "
                                   "[is_custom]) values (")
                    + Num(m_certId) + QStringLiteral(", ") + TcSqlLiteral::Text(waste.name.left(kNameLength))
                    + QStringLiteral(", ") + fkko + QStringLiteral(", 0, ") + custom + QStringLiteral(")"));
    return QString();
}

QString TcCertSubstances::ChangeWaste(int rowId, const TcWasteChoice& choice) const
{
    // Passing rowId lets the row keep its own waste without tripping the duplicate check.
    const TWaste waste = ReadWaste(choice);
    const QString duplicate = WasteDuplicate(waste, rowId);
    if (!duplicate.isEmpty())
        return duplicate;
    TcUpdateSet set;
    // Code, name and custom id are replaced; the limit column is left as it was.
    set.Add(QStringLiteral("fkko"), waste.fkko);
    set.Add(QStringLiteral("name"), waste.name.left(kNameLength));
    // For a catalogue waste the nullable setter gets an empty string instead of an id.
    set.AddNullableInt(QStringLiteral("id_custom_fkko"), waste.isCustom ? Num(waste.customId) : QString());
    // The custom flag is appended after the update set's assignments.
    TcStorage::Exec(QStringLiteral("update [waste_cert] set ") + set.GetSetString() + QStringLiteral(", [is_custom] = ")
                    + TcSqlLiteral::Boolean(waste.isCustom) + QStringLiteral(" where [id] = ") + Num(rowId));
    return QString();
}
