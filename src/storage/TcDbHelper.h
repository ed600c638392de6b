#pragma once

#include "platform/jet/JetRecordset.h"

#include <QString>

#include <memory>

class JetDatabase;

// The two shared connections, to the data database "object.dll" and to the
// reference database "objects.dll", and one-shot operations on them. The
// operations whose names begin with Spr work on the reference database.
// Errors of the engine (JetError) reach the caller unchanged.
class TcDbHelper
{
public:
    static const QString& DataFileName();      // "object.dll"
    static const QString& ReferenceFileName(); // "objects.dll"

    // The folder of both files; by default the executable's folder. Setting it
    // frees the open connections, so the next use opens the files there, and
    // makes it the folder of the log files (empty: the current directory).
    static QString DatabaseFolder();
    static void SetDatabaseFolder(const QString& folder);
    // The reference database's folder when it is not the data's (an
    // installed program reads it from the installation); setting the
    // database folder makes both one again.
    static QString ReferenceFolder();
    static void SetReferenceFolder(const QString& folder);

    // Each connection is opened by its own getter, on a file that must exist:
    // a database is never created by opening it (TcDataSchema creates the
    // data database). Check resolves nothing more than the folder.
    static void Check();
    static JetDatabase* GetConnection();
    static JetDatabase* GetSprConnection();

    // The caller owns the returned query.
    static std::unique_ptr<JetRecordset> Query(const QString& sql);
    static std::unique_ptr<JetRecordset> SprQuery(const QString& sql);

    // "select count (*) as items from [table] " + condition; the condition,
    // when there is one, starts with "where".
    static int Count(const QString& table, const QString& condition);
    static int SprCount(const QString& table, const QString& condition);

    // The named field of the first row; an empty result reads as a null.
    static QString ScalarString(const QString& field, const QString& sql);
    static QString SprScalarString(const QString& field, const QString& sql);
    static int ScalarInteger(const QString& field, const QString& sql);
    static int SprScalarInteger(const QString& field, const QString& sql);
    static double ScalarDouble(const QString& field, const QString& sql);
    static double SprScalarDouble(const QString& field, const QString& sql);

    // Runs the text in a transaction of its own (nested in the caller's one
    // when that is open), rolled back when the text fails.
    static void Exec(const QString& sql);
    static void SprExec(const QString& sql);

    static bool TableExists(const QString& table);
    static bool SprTableExists(const QString& table);

    // Close and Free both drop the connections: an SQLite file has no
    // closed-but-kept state worth keeping, and the next use reopens it.
    static void Close();
    static void Free();

    // Helpers on any connection, shared with the wrappers.
    static std::unique_ptr<JetRecordset> Query(JetDatabase& db, const QString& sql);
    static QVariant Scalar(JetDatabase& db, const QString& field, const QString& sql);
    static void Exec(JetDatabase& db, const QString& sql);
    static bool TableExists(JetDatabase& db, const QString& table);
};
