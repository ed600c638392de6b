#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class JetDatabase;
class TcMdbReader;
struct TcMdbColumn;

// The data database of an old installation kept in an Access file: its
// tables, column types, rows and texts copied into a new SQLite data
// database, which the migration chain then brings to the current layout.
// The Access file itself is only read.
class TcMdbImport
{
public:
    // The name the Access file is kept under beside the converted database.
    static QString BackupName() { return QStringLiteral("object_access.bak"); }

    // Copies every user table of the Access file into a new SQLite file at
    // `target`, which must not exist. On failure the partial file is
    // removed and TcError raised. Returns the columns left out, as
    // "table.column", of the types the program's data never had.
    static QStringList Convert(const QString& access, const QString& target);

    // What ConvertDataFile and ImportFile convert with, Convert unless set:
    // the program and the command line set a bounded worker (TcMdbWorker).
    using Converter = std::function<QStringList(const QString& access, const QString& target)>;
    static void SetConverter(Converter converter);

    // When the data file of the database folder is an Access file of the
    // Jet 3 or Jet 4 engine, converts it: the Access file is renamed to
    // BackupName beside it (never over an existing file: then the next free
    // "object_access_N.bak") and the converted file takes its name. Returns
    // whether it converted. An SQLite file (or none) is left as it is; a file
    // of any other kind raises TcError and stays untouched, as does the
    // Access file when the conversion fails.
    static bool ConvertDataFile();
    // Whether the data file of the database folder is an Access file of the
    // Jet 3 or Jet 4 engine.
    static bool DataFileIsAccess();

    // The same for an Access file elsewhere: it is copied beside the data
    // file under the backup name and converted into the data file, which
    // must not exist yet (or be empty).
    static QStringList ImportFile(const QString& access);

    // The message of a data file that is neither kind.
    static QString UnknownFileMessage(const QString& path);

private:
    static void CopyTable(TcMdbReader& reader, JetDatabase& db, const QString& table, QStringList& skipped);
    static QString ColumnDefinition(const TcMdbColumn& column);
    static QString Literal(const TcMdbColumn& column, const QVariant& value);
    static QString FreeBackupPath(const QString& folder);
    static QString DataPath();
    static QStringList ConvertWith(const QString& access, const QString& target);
    static Converter& CurrentConverter();
};
