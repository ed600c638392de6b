#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class JetDatabase;

// The data database "object.dll" at the current layout: every table as Jet
// DDL, and the installation settings that a database brought up to this
// layout by the migration chain carries. A new database made here is the same
// as an old one after the last migration step.
class TcDataSchema
{
public:
    using Settings = QList<QPair<QString, QString>>; // key, value; scope -1

    // The layout version written to the setting "db_version".
    static const QString& Version();

    // CREATE TABLE statements of every table, in the order they are run.
    static QStringList CreateStatements();

    // The installation settings with their values after the last migration.
    // The servers are the update server's base address under its two host
    // names (without the path); an empty one leaves its key empty.
    static Settings InstallationSettings(const QString& server1, const QString& server2);
    // The same with the servers of the build (empty unless configured).
    static Settings InstallationSettings();
    static QString BuildUpdateServer1();
    static QString BuildUpdateServer2();

    // Creates every table and inserts the settings in one transaction on an
    // empty database; on failure nothing of it stays.
    static void Create(JetDatabase& db);
    static void Create(JetDatabase& db, const Settings& settings);

    // Creates a new database file at path. It is made under a temporary name
    // beside the target and renamed over it only when complete, so a failure
    // leaves no file of its own behind and the old file as it was. An
    // existing file is replaced only when replace is set (otherwise it is an
    // error), and kept as path + ".bak" first. A journal a killed run left
    // beside a database is rolled back into it before it is copied; beside
    // anything else it goes with the backup. Runs on the same path take
    // turns (a lock file path + ".lock"), and each first removes the
    // temporary files an earlier killed run left (path + ".tmp-" and six
    // letters or digits, and their journals).
    static void CreateFile(const QString& path, bool replace);
    // The name of a temporary file of CreateFile for the file name.
    static bool IsTemporaryOf(const QString& fileName, const QString& candidate);

private:
    static QString Table(const QString& name, const QStringList& columns);
    static QString Key(const QString& name);
    static QStringList FactorColumns(bool site);
    static QStringList RowOwnerColumns(bool site);
    static QStringList HierarchyTables();
    static QStringList PermitTables();
    static QStringList RowTables();
    static QStringList SettingsTables();
    static QString UpdateAddress(const QString& server);
    static QString SettingInsert(const QString& key, const QString& value);
    static void RunAll(JetDatabase& db, const QStringList& statements);
    static void ReplaceFile(const QString& file);
    static void RemoveStaleTemporaries(const QString& file);
    static void RollBackJournal(const QString& file);
};
