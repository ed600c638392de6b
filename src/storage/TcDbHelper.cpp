/*
 * Keeps the two shared engine connections in one function-local static and opens each lazily, on
 * first use, in the folder currently set. Changing a folder therefore only needs the connection
 * dropped. Each one-shot operation fetches its connection through a getter and passes it to the
 * connection-taking helpers at the end; the Spr variants mirror this for the reference file. A
 * static initializer makes data sets without a connection of their own fall back to GetConnection.
 */
#include "storage/TcDbHelper.h"

#include "base/TcFieldValue.h"
#include "base/log/TcLogWriter.h"
#include "platform/data/DataSet.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetTransaction.h"
#include "storage/TcCalcFunctions.h"

#include <QCoreApplication>
#include <QDir>

namespace {
struct SharedConnections
{
    QString folder;          // empty: the executable's folder
    QString referenceFolder; // empty: the same as the data's
    std::unique_ptr<JetDatabase> data;
    std::unique_ptr<JetDatabase> reference;
};

SharedConnections& Shared()
{
    // Being function-local, the static is constructed on its first call, so it is ready even when
    // reached from another static initializer.
    static SharedConnections shared;
    return shared;
}

// Data sets without a connection of their own use the shared data connection.
[[maybe_unused]] const bool dataSetSource = [] {
    DataSet::SetDefaultConnection([] { return TcDbHelper::GetConnection(); });
    return true;
}();

JetDatabase* Open(std::unique_ptr<JetDatabase>& connection, const QString& folder, const QString& fileName)
{
    // Install runs on every getter call, whether or not a connection is opened.
    TcCalcFunctions::Install();
    // A connection opens only when none is held. The path is joined from folder and name, for
    // example "D:/db" and "object.dll" give "D:/db/object.dll"; MustExist keeps a missing file
    // from being created.
    if (!connection)
        connection = std::make_unique<JetDatabase>(QDir(folder).filePath(fileName), JetDatabase::OpenMode::MustExist);
    return connection.get();
}
}

const QString& TcDbHelper::DataFileName()
{
    static const QString name = QStringLiteral("object.dll");
    return name;
}

const QString& TcDbHelper::ReferenceFileName()
{
    static const QString name = QStringLiteral("objects.dll");
    return name;
}

QString TcDbHelper::DatabaseFolder()
{
    const QString& folder = Shared().folder;
    // An empty stored folder means the default, so setting it to the empty text restores the
    // executable's folder.
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void TcDbHelper::SetDatabaseFolder(const QString& folder)
{
    // The connections are freed before the folder changes so that the next getter opens the files
    // in the new folder. Clearing referenceFolder makes the reference file follow the data folder
    // again.
    Free();
    Shared().folder = folder;
    Shared().referenceFolder.clear();
    // The error log lies beside the databases it tells about.
    TcLogWriter::SetFolder(folder);
}

QString TcDbHelper::ReferenceFolder()
{
    const QString& folder = Shared().referenceFolder;
    return folder.isEmpty() ? DatabaseFolder() : folder;
}

void TcDbHelper::SetReferenceFolder(const QString& folder)
{
    // Only the reference connection is dropped; the data connection stays open.
    Shared().reference.reset();
    Shared().referenceFolder = folder;
}

void TcDbHelper::Check()
{
}

JetDatabase* TcDbHelper::GetConnection()
{
    Check();
    return Open(Shared().data, DatabaseFolder(), DataFileName());
}

JetDatabase* TcDbHelper::GetSprConnection()
{
    Check();
    return Open(Shared().reference, ReferenceFolder(), ReferenceFileName());
}

std::unique_ptr<JetRecordset> TcDbHelper::Query(const QString& sql)
{
    return Query(*GetConnection(), sql);
}

std::unique_ptr<JetRecordset> TcDbHelper::SprQuery(const QString& sql)
{
    return Query(*GetSprConnection(), sql);
}

int TcDbHelper::Count(const QString& table, const QString& condition)
{
    // For example, Count("orders", "where id_org = 3") runs "select count (*) as items from
    // [orders] where id_org = 3". An empty condition leaves only a trailing space.
    return ScalarInteger(QStringLiteral("items"),
                         QStringLiteral("select count (*) as items from [") + table + QStringLiteral("] ") + condition);
}

int TcDbHelper::SprCount(const QString& table, const QString& condition)
{
    return SprScalarInteger(QStringLiteral("items"), QStringLiteral("select count (*) as items from [") + table
                                                         + QStringLiteral("] ") + condition);
}

QString TcDbHelper::ScalarString(const QString& field, const QString& sql)
{
    return TcFieldValue::AsString(Scalar(*GetConnection(), field, sql));
}

QString TcDbHelper::SprScalarString(const QString& field, const QString& sql)
{
    return TcFieldValue::AsString(Scalar(*GetSprConnection(), field, sql));
}

int TcDbHelper::ScalarInteger(const QString& field, const QString& sql)
{
    return static_cast<int>(TcFieldValue::AsInteger(Scalar(*GetConnection(), field, sql)));
}

int TcDbHelper::SprScalarInteger(const QString& field, const QString& sql)
{
    return static_cast<int>(TcFieldValue::AsInteger(Scalar(*GetSprConnection(), field, sql)));
}

double TcDbHelper::ScalarDouble(const QString& field, const QString& sql)
{
    return TcFieldValue::AsDouble(Scalar(*GetConnection(), field, sql));
}

double TcDbHelper::SprScalarDouble(const QString& field, const QString& sql)
{
    return TcFieldValue::AsDouble(Scalar(*GetSprConnection(), field, sql));
}

void TcDbHelper::Exec(const QString& sql)
{
    Exec(*GetConnection(), sql);
}

void TcDbHelper::SprExec(const QString& sql)
{
    Exec(*GetSprConnection(), sql);
}

bool TcDbHelper::TableExists(const QString& table)
{
    return TableExists(*GetConnection(), table);
}

bool TcDbHelper::SprTableExists(const QString& table)
{
    return TableExists(*GetSprConnection(), table);
}

void TcDbHelper::Close()
{
    // Close and Free do the same.
    Free();
}

void TcDbHelper::Free()
{
    Shared().data.reset();
    Shared().reference.reset();
}

std::unique_ptr<JetRecordset> TcDbHelper::Query(JetDatabase& db, const QString& sql)
{
    // The recordset keeps the statement text beside the engine's result.
    return std::make_unique<JetRecordset>(db.Query(sql), sql);
}

QVariant TcDbHelper::Scalar(JetDatabase& db, const QString& field, const QString& sql)
{
    // The recordset is a temporary, freed at the end of this statement once the field value has
    // been copied into the returned QVariant.
    return Query(db, sql)->FieldByName(field);
}

void TcDbHelper::Exec(JetDatabase& db, const QString& sql)
{
    // Commit is reached only after Exec returns. When Exec throws, the transaction object is left
    // to its destructor without a commit.
    JetTransaction transaction(db);
    db.Exec(sql);
    transaction.Commit();
}

bool TcDbHelper::TableExists(JetDatabase& db, const QString& table)
{
    // Both sides are upper-cased, so "Local_Config" matches "LOCAL_CONFIG". Every call scans the
    // full list of table names.
    const QString wanted = table.toUpper();
    const QStringList tables = db.Tables();
    for (const QString& name : tables) {
        if (name.toUpper() == wanted)
            return true;
    }
    return false;
}
