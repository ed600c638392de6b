/*
 * Turns an Access data file into an SQLite one in two layers. Convert builds the new file:
 * CopyTable creates each table from the reader's column list and turns every row into one insert
 * of literals, using ColumnDefinition and Literal for the per-type text. ConvertDataFile and
 * ImportFile wrap it: they close the shared connection, convert into a side file through
 * ConvertWith, keep the Access file under a free backup name, and move the converted file into the
 * data file's place.
 */
#include "upgrade/mdb/TcMdbImport.h"

#include "base/TcError.h"
#include "base/TcSqlLiteral.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetDateText.h"
#include "platform/jet/JetTransaction.h"
#include "storage/TcDbHelper.h"
#include "upgrade/mdb/TcDataFileKind.h"
#include "upgrade/mdb/TcMdbReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString Name(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// The file of a failed conversion goes; the error goes on.
template <typename Work>
auto RemovingOnFailure(const QString& path, Work work)
{
    // Passes back whatever work returns, so Convert's skipped list comes through unchanged when
    // nothing throws.
    try {
        return work();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
}
}

QString TcMdbImport::UnknownFileMessage(const QString& path)
{
    return QStringLiteral("Файл %1 не является базой данных программы: это не база SQLite и не база Access (Jet 3 "
                          "или Jet 4). Файл оставлен без изменений.")
        .arg(QDir::toNativeSeparators(path));
}

QStringList TcMdbImport::Convert(const QString& access, const QString& target)
{
    // Checked before RemovingOnFailure, since removing on failure there would delete a file that
    // existed before the call.
    if (QFileInfo::exists(target))
        throw TcError(QStringLiteral("Файл %1 уже существует").arg(QDir::toNativeSeparators(target)));
    return RemovingOnFailure(target, [&] {
        QStringList skipped;
        TcMdbReader reader(access);
        JetDatabase db(target);
        // One transaction around every table's copy; skipped gathers entries across all tables.
        JetTransaction::Run(db, [&] {
            for (const QString& table : reader.Tables())
                CopyTable(reader, db, table, skipped);
        });
        return skipped;
    });
}

// The reader calls create once with the columns, then copy once per row, so columns and insert are
// set before any row arrives.
void TcMdbImport::CopyTable(TcMdbReader& reader, JetDatabase& db, const QString& table, QStringList& skipped)
{
    QVector<TcMdbColumn> columns;
    QString insert;
    const auto create = [&](const QVector<TcMdbColumn>& read) {
        columns = read;
        QStringList definitions;
        QStringList names;
        for (const TcMdbColumn& column : columns) {
            // An Unknown column is listed as table.column, e.g. Obj.Photo, and left out of both
            // the table and the insert.
            if (column.type == JetType::Unknown) {
                skipped.append(table + QLatin1Char('.') + column.name);
                continue;
            }
            definitions.append(ColumnDefinition(column));
            names.append(Name(column.name));
        }
        db.Exec(QStringLiteral("CREATE TABLE ") + Name(table) + QStringLiteral(" (")
                + definitions.join(QStringLiteral(", ")) + QLatin1Char(')'));
        // The prefix ends at the open parenthesis; copy appends the values and the closing one.
        insert = QStringLiteral("insert into ") + Name(table) + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                 + QStringLiteral(") values (");
    };
    const auto copy = [&](const QVector<QVariant>& row) {
        QStringList values;
        // Walks every read column so row[i] stays aligned with columns[i], skipping Unknown ones
        // exactly as create did.
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (columns[i].type != JetType::Unknown)
                values.append(Literal(columns[i], row[i]));
        }
        db.Exec(insert + values.join(QStringLiteral(", ")) + QLatin1Char(')'));
    };
    reader.Read(table, create, copy);
}

QString TcMdbImport::ColumnDefinition(const TcMdbColumn& column)
{
    QString type;
    switch (column.type) {
    case JetType::Counter:
        // A counter returns early: it becomes the primary key and bypasses the NOT NULL step
        // below.
        return Name(column.name) + QStringLiteral(" COUNTER CONSTRAINT PrimaryKey PRIMARY KEY");
    case JetType::Long:
        type = QStringLiteral("LONG");
        break;
    case JetType::Short:
        type = QStringLiteral("SHORT");
        break;
    case JetType::Byte:
        type = QStringLiteral("BYTE");
        break;
    case JetType::Double:
        type = QStringLiteral("DOUBLE");
        break;
    case JetType::Float:
        type = QStringLiteral("SINGLE");
        break;
    case JetType::Money:
        type = QStringLiteral("MONEY");
        break;
    case JetType::YesNo:
        type = QStringLiteral("YESNO");
        break;
    case JetType::DateTime:
        type = QStringLiteral("DATETIME");
        break;
    case JetType::Text:
        // Text keeps its read size, so a size of 50 gives TEXT(50); Memo and any unlisted type
        // fall to MEMO.
        type = QStringLiteral("TEXT(%1)").arg(column.size);
        break;
    default:
        type = QStringLiteral("MEMO");
        break;
    }
    // A yes/no column is never null anyway.
    if (column.required && column.type != JetType::YesNo)
        type += QStringLiteral(" NOT NULL");
    return Name(column.name) + QLatin1Char(' ') + type;
}

QString TcMdbImport::Literal(const TcMdbColumn& column, const QVariant& value)
{
    // Null is tested before the type, so a null in any column becomes the null literal.
    if (value.isNull())
        return TcSqlLiteral::Null();
    switch (column.type) {
    case JetType::YesNo:
        return TcSqlLiteral::Boolean(value.toBool());
    case JetType::Double:
    case JetType::Float:
    case JetType::Money:
        // Every digit of the stored double.
        return QString::number(value.toDouble(), 'g', 17);
    case JetType::DateTime:
        return TcSqlLiteral::Text(JetDateText::Canonical(value.toDateTime()));
    case JetType::Text:
    case JetType::Memo:
        return TcSqlLiteral::Text(value.toString());
    default:
        return TcSqlLiteral::Integer(value.toLongLong());
    }
}

TcMdbImport::Converter& TcMdbImport::CurrentConverter()
{
    // A function-local static: empty until SetConverter, then shared by every later conversion.
    static Converter converter;
    return converter;
}

void TcMdbImport::SetConverter(Converter converter)
{
    CurrentConverter() = std::move(converter);
}

// Into a temporary name beside the data file: a leftover of an interrupted
// try (and its journal) goes first, and whatever fails leaves neither.
QStringList TcMdbImport::ConvertWith(const QString& access, const QString& target)
{
    // SQLite keeps its rollback journal beside the file under this name, so it is cleared together
    // with target.
    const QString journal = target + QStringLiteral("-journal");
    // Clearing first lets a retry after an interrupted run start clean and keeps Convert from
    // refusing an existing target.
    QFile::remove(target);
    QFile::remove(journal);
    try {
        const Converter& converter = CurrentConverter();
        return converter ? converter(access, target) : Convert(access, target);
    } catch (...) {
        QFile::remove(target);
        QFile::remove(journal);
        throw;
    }
}

QString TcMdbImport::DataPath()
{
    return QDir(TcDbHelper::DatabaseFolder()).filePath(TcDbHelper::DataFileName());
}

// Tries BackupName first, then object_access_2.bak, object_access_3.bak and so on until a name is
// free.
QString TcMdbImport::FreeBackupPath(const QString& folder)
{
    const QDir dir(folder);
    QString path = dir.filePath(BackupName());
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("object_access_%1.bak").arg(n));
    return path;
}

bool TcMdbImport::DataFileIsAccess()
{
    return TcDataFileKind::IsJet(TcDataFileKind::Detect(DataPath()));
}

bool TcMdbImport::ConvertDataFile()
{
    const QString data = DataPath();
    const TcDataFileKind::Kind kind = TcDataFileKind::Detect(data);
    if (kind == TcDataFileKind::Missing || kind == TcDataFileKind::SQLite)
        return false;
    if (!TcDataFileKind::IsJet(kind))
        throw TcError(UnknownFileMessage(data));
    // Closed before any file is moved, so the next use opens the converted file rather than the
    // Access one.
    TcDbHelper::Close();
    const QString converted = data + QStringLiteral(".converting");
    // Converted first, renamed after: if conversion throws, the Access file still has its own
    // name.
    ConvertWith(data, converted);
    const QString backup = FreeBackupPath(QFileInfo(data).path());
    // When the Access file cannot be moved aside, the converted copy is dropped and the data file
    // stays as it was.
    if (!QFile::rename(data, backup)) {
        QFile::remove(converted);
        throw TcError(QStringLiteral("Не удалось переименовать %1").arg(QDir::toNativeSeparators(data)));
    }
    if (!QFile::rename(converted, data)) {
        QFile::rename(backup, data);
        QFile::remove(converted);
        throw TcError(QStringLiteral("Не удалось записать %1").arg(QDir::toNativeSeparators(data)));
    }
    return true;
}

QStringList TcMdbImport::ImportFile(const QString& access)
{
    const TcDataFileKind::Kind kind = TcDataFileKind::Detect(access);
    if (kind == TcDataFileKind::Missing)
        throw TcError(QStringLiteral("Файл %1 не найден").arg(QDir::toNativeSeparators(access)));
    if (!TcDataFileKind::IsJet(kind))
        throw TcError(UnknownFileMessage(access));
    const QString data = DataPath();
    // QFileInfo reports size 0 for a file that does not exist, so both a missing and an empty data
    // file pass.
    if (QFileInfo(data).size() > 0)
        throw TcError(QStringLiteral("Файл %1 уже существует").arg(QDir::toNativeSeparators(data)));
    TcDbHelper::Close();
    const QString converted = data + QStringLiteral(".converting");
    const QStringList skipped = ConvertWith(access, converted);
    const QString backup = FreeBackupPath(QFileInfo(data).path());
    // The source is copied, not renamed, so it stays where it was; if the copy fails the converted
    // file is dropped.
    if (!QFile::copy(access, backup)) {
        QFile::remove(converted);
        throw TcError(QStringLiteral("Не удалось создать резервную копию %1").arg(QDir::toNativeSeparators(backup)));
    }
    // QFile::rename does not overwrite, so the empty data file, if any, goes first.
    QFile::remove(data);
    if (!QFile::rename(converted, data)) {
        QFile::remove(converted);
        throw TcError(QStringLiteral("Не удалось записать %1").arg(QDir::toNativeSeparators(data)));
    }
    return skipped;
}
