/*
 * Reads and writes [custom_fkko] and the rows that use it, through TcDbHelper. Each statement is
 * built as text, with ids as numbers and texts through TcSqlLiteral. The use counts cover
 * [garbage] and [waste_cert] rows flagged [is_custom] = -1, while RowsReferring counts [garbage]
 * rows by id alone. Update can carry the new name into the flagged rows of both tables. The class
 * helpers work on the code text alone, and CatalogueTitle asks the reference database.
 */
#include "model/TcCustomFkko.h"

#include "base/TcSqlLiteral.h"
#include "storage/TcDbHelper.h"
#include "storage/TcUpdateSet.h"

namespace {
// Only rows flagged -1 count; a row carrying the id without the flag is left out, unlike in
// RowsReferring.
QString UsedBy(const QString& table, int id)
{
    return QStringLiteral("select count(*) as cnt from [") + table
           + QStringLiteral("] where [is_custom] = -1 and [id_custom_fkko] = ") + QString::number(id);
}

QString Rename(const QString& table, int id, const QString& name)
{
    // Rename uses the same filter as UsedBy, so only the flagged rows get the new name.
    return QStringLiteral("update [") + table + QStringLiteral("] set [name] = ") + TcSqlLiteral::Text(name)
           + QStringLiteral(" where [is_custom] = -1 and [id_custom_fkko] = ") + QString::number(id);
}
}

int TcCustomFkko::GarbageCount(int id)
{
    return TcDbHelper::ScalarInteger(QStringLiteral("cnt"), UsedBy(QStringLiteral("garbage"), id));
}

int TcCustomFkko::LimitCount(int id)
{
    return TcDbHelper::ScalarInteger(QStringLiteral("cnt"), UsedBy(QStringLiteral("waste_cert"), id));
}

int TcCustomFkko::RowsReferring(int id)
{
    // This count has no [is_custom] filter, so unflagged rows with the id also count.
    return TcDbHelper::Count(QStringLiteral("garbage"),
                             QStringLiteral(" where [id_custom_fkko] = ") + QString::number(id));
}

TcCustomFkko::TData TcCustomFkko::Read(int id)
{
    TData data;
    const auto rows = TcDbHelper::Query(
        QStringLiteral("select [fkko], [name], [class_danger] from [custom_fkko] where [id] = ") + QString::number(id));
    // With no row, the default TData is returned: empty texts and class 0.
    if (rows->Eof())
        return data;
    data.Fkko = rows->FieldByName(QStringLiteral("fkko")).toString();
    data.Name = rows->FieldByName(QStringLiteral("name")).toString();
    const QVariant danger = rows->FieldByName(QStringLiteral("class_danger"));
    // A null class reads as 0.
    data.ClassDanger = danger.isNull() ? 0 : danger.toInt();
    return data;
}

bool TcCustomFkko::NameTaken(const QString& name, int id)
{
    // The [id] <> id condition keeps the waste's own row out, so saving it under its unchanged
    // name does not count as taken.
    return TcDbHelper::ScalarInteger(QStringLiteral("cnt"),
                                     QStringLiteral("select count(*) as cnt from [custom_fkko] where [name] = ")
                                         + TcSqlLiteral::Text(name) + QStringLiteral(" and [id] <> ")
                                         + QString::number(id))
           > 0;
}

int TcCustomFkko::Insert(const TData& data)
{
    // The class is written as a plain number, so 0 is stored as 0 and not as null.
    TcDbHelper::Exec(QStringLiteral("insert into [custom_fkko] ([fkko], [name], [class_danger]) values (")
                     + TcSqlLiteral::Text(data.Fkko) + QStringLiteral(", ") + TcSqlLiteral::Text(data.Name)
                     + QStringLiteral(", ") + QString::number(data.ClassDanger) + QLatin1Char(')'));
    // The new id is read back as the largest [id] in the table.
    return TcDbHelper::ScalarInteger(QStringLiteral("id"), QStringLiteral("select max([id]) as id from [custom_fkko]"));
}

void TcCustomFkko::Update(int id, const TData& data, bool renameRows)
{
    TcUpdateSet set;
    set.Add(QStringLiteral("fkko"), data.Fkko);
    set.Add(QStringLiteral("name"), data.Name);
    set.Add(QStringLiteral("class_danger"), data.ClassDanger);
    // TcUpdateSet assembles the three columns into the SET clause.
    TcDbHelper::Exec(QStringLiteral("update [custom_fkko] set ") + set.GetSetString() + QStringLiteral(" where [id] = ")
                     + QString::number(id));
    if (!renameRows)
        return;
    // Only the name goes into both tables; the class is not copied.
    TcDbHelper::Exec(Rename(QStringLiteral("garbage"), id, data.Name));
    TcDbHelper::Exec(Rename(QStringLiteral("waste_cert"), id, data.Name));
}

void TcCustomFkko::Remove(int id)
{
    TcDbHelper::Exec(QStringLiteral("delete from [custom_fkko] where [id] = ") + QString::number(id));
}

QString TcCustomFkko::CatalogueTitle(const QString& fkko)
{
    return TcDbHelper::SprScalarString(QStringLiteral("title"),
                                       QStringLiteral("select [title] from [fkko] where [fkko] = ")
                                           + TcSqlLiteral::Text(fkko));
}

int TcCustomFkko::FixedClass(const QString& fkko)
{
    // For example, "12345678903" gives 3, a 10-character code gives -1, and an 11-character code
    // ending in a letter gives -1.
    if (fkko.length() != CodeLength || !fkko.back().isDigit())
        return -1;
    return fkko.back().digitValue();
}

int TcCustomFkko::DerivedClass(const QString& fkko)
{
    const int fixed = FixedClass(fkko);
    // Anything outside 1 to 5 becomes 5; for example, a fixed 0, -1 or 7 gives 5, and "...2" gives
    // 2.
    return fixed >= 1 && fixed <= 5 ? fixed : 5;
}
