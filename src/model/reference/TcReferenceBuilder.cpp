/*
 * Builds the reference database from a layout file and one CSV file per table. The constructor
 * reads the layout and rejects any CSV file whose table the layout does not describe. Build
 * creates every layout table in a temporary database inside one transaction, fills the tables that
 * have a file, and moves the result into the target's place. FillTable maps the file's header onto
 * layout columns, turns each field into a literal and inserts one row per record, so a database
 * error is reported against the CSV line of the record that caused it.
 */
#include "model/reference/TcReferenceBuilder.h"

#include "base/TcError.h"
#include "model/reference/TcCsvReader.h"
#include "model/reference/TcReferenceLiteral.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Builds errors in the same form as TcCsvReader, so messages from the reader and from the builder
// name file and line alike.
[[noreturn]] void Fail(const QString& path, int line, const QString& reason)
{
    throw TcCsvReader::LineError(path, line, reason);
}

} // namespace

TcReferenceBuilder::TcReferenceBuilder(const QString& sourceDir)
    : m_sourceDir(sourceDir), m_layout(TcReferenceLayout::Read(QDir(sourceDir).filePath(LayoutFileName())))
{
    // Runs at construction, so a source tree with a stray file fails before any database file is
    // touched.
    CheckTableFiles();
}

void TcReferenceBuilder::Build(const QString& targetPath) const
{
    const QFileInfo target(targetPath);
    if (!QDir().mkpath(target.absolutePath()))
        throw TcError(QStringLiteral("Не удалось создать папку %1").arg(target.absolutePath()));
    const QString tempPath = target.absoluteFilePath() + QStringLiteral(".tmp");
    // A temporary left behind by an earlier failed run is removed, so the new database starts from
    // an empty file.
    QFile::remove(tempPath);
    try {
        // The database lives inside the try, so it is closed before the temporary is removed on
        // failure or renamed on success.
        JetDatabase db(tempPath);
        JetTransaction::Run(db, [&] { Fill(db); });
    } catch (...) {
        QFile::remove(tempPath);
        throw;
    }
    Replace(tempPath, target.absoluteFilePath());
}

QString TcReferenceBuilder::TablePath(const QString& table) const
{
    return QDir(m_sourceDir).filePath(TablesDirName() + QLatin1Char('/') + table + QStringLiteral(".csv"));
}

void TcReferenceBuilder::CheckTableFiles() const
{
    // A file whose table the layout lacks is a typo, not data to drop silently.
    const QDir tables(QDir(m_sourceDir).filePath(TablesDirName()));
    const QStringList files = tables.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // completeBaseName drops only the last suffix, so units.csv must match a layout table
        // named exactly units, case included.
        if (!m_layout.Find(QFileInfo(file).completeBaseName()))
            Fail(tables.filePath(file), 1, QStringLiteral("таблица не описана в %1").arg(LayoutFileName()));
    }
}

void TcReferenceBuilder::Fill(JetDatabase& db) const
{
    for (const TcReferenceTable& table : m_layout.Tables()) {
        try {
            // A CREATE failure comes from the layout's declarations, so it names the layout file
            // and the table instead of a CSV line.
            db.Exec(table.CreateSql());
        } catch (const JetError& error) {
            throw TcError(QStringLiteral("Файл %1: таблица %2: %3")
                              .arg(QDir(m_sourceDir).filePath(LayoutFileName()), table.name, error.Reason()));
        }
        // A table with no CSV file is still created and stays empty.
        if (QFileInfo::exists(TablePath(table.name)))
            FillTable(db, table);
    }
}

void TcReferenceBuilder::FillTable(JetDatabase& db, const TcReferenceTable& table) const
{
    const TcCsvReader csv = TcCsvReader::Read(TablePath(table.name));
    const QVector<const TcReferenceColumn*> columns = FileColumns(table, csv);
    // The column list follows the CSV header, not the layout, so a file may order columns freely
    // and leave some out.
    const QString prefix = table.InsertSql(csv.Header());
    for (const TcCsvReader::Record& record : csv.Records()) {
        const QString sql = prefix + Values(columns, csv, record) + QLatin1Char(')');
        try {
            db.Exec(sql);
        } catch (const JetError& error) {
            // A database error such as a key violation is reported at the start line of the record
            // that caused it.
            Fail(csv.Path(), record.line, error.Reason());
        }
    }
}

QVector<const TcReferenceColumn*> TcReferenceBuilder::FileColumns(const TcReferenceTable& table, const TcCsvReader& csv)
{
    QVector<const TcReferenceColumn*> columns;
    for (const QString& name : csv.Header()) {
        const int index = table.ColumnIndex(name);
        // Every header name must be a column of the table, compared exactly, case included.
        if (index < 0)
            Fail(csv.Path(), 1, QStringLiteral("в таблице %1 нет поля %2").arg(table.name, name));
        // With header id,name,id the check fails already at the first id, since that name occurs
        // twice.
        if (csv.Header().count(name) > 1)
            Fail(csv.Path(), 1, QStringLiteral("поле %1 указано дважды").arg(name));
        columns.append(&table.columns.at(index));
    }
    return columns;
}

QString TcReferenceBuilder::Values(const QVector<const TcReferenceColumn*>& columns, const TcCsvReader& csv,
                                   const TcCsvReader::Record& record)
{
    QStringList values;
    for (int i = 0; i < columns.size(); ++i) {
        QString error;
        // Field i pairs with header column i; AddRecord has made every record as long as the
        // header, so at(i) stays in range.
        values.append(TcReferenceLiteral::Make(*columns.at(i), record.fields.at(i), error));
        if (!error.isEmpty())
            Fail(csv.Path(), record.line, QStringLiteral("поле %1: %2").arg(columns.at(i)->name, error));
    }
    return values.join(QStringLiteral(", "));
}

void TcReferenceBuilder::Replace(const QString& tempPath, const QString& targetPath)
{
    // If the old target cannot be removed, the temporary is deleted as well, so no leftover stays
    // beside the target.
    if (QFileInfo::exists(targetPath) && !QFile::remove(targetPath)) {
        QFile::remove(tempPath);
        throw TcError(QStringLiteral("Не удалось заменить файл %1").arg(targetPath));
    }
    // If the rename fails the temporary stays; the next Build removes it before it starts.
    if (!QFile::rename(tempPath, targetPath))
        throw TcError(QStringLiteral("Не удалось переименовать %1 в %2").arg(tempPath, targetPath));
}
