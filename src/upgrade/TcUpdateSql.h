#pragma once

#include "platform/jet/JetResult.h"

#include <QString>
#include <QStringList>

// The statements the migration steps share, all in the Jet dialect through
// the shared connections. Operations named Spr read the reference database;
// a reference table the file lacks reads as empty, so a conversion without
// data leaves its codes to the repair wizards instead of stopping the chain.
class TcUpdateSql
{
public:
    static void Exec(const QString& sql);
    static JetResult Rows(const QString& sql);
    static JetResult SprRows(const QString& table, const QString& sql);

    static bool HasTable(const QString& table);
    static bool HasColumn(const QString& table, const QString& column);
    // "ALTER TABLE [table] ADD COLUMN " + definition.
    static void AddColumn(const QString& table, const QString& definition);
    static void AlterColumn(const QString& table, const QString& definition);
    // Old files differ in details: a column or table already gone is no error.
    static void DropColumn(const QString& table, const QString& column);
    static void DropTable(const QString& table);

    // The value in double quotes, escaped.
    static QString Quoted(const QString& text);
    static QString Name(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }
    // The update server's base address with a path; empty without a server.
    static QString ServerAddress(int host, const QString& path);
};
