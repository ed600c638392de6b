#pragma once

#include "platform/data/DataSet.h"
#include "platform/jet/JetDatabase.h"
#include "support/LocaleScope.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

// A data database in a temporary folder with sites and their rows, and a data
// set over a join of both that writes back to [rows]. Runs under a Russian
// locale (decimal comma, dd.MM.yyyy), as the program's users have it.
class DataSetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        db = std::make_unique<JetDatabase>(m_dir.filePath(QStringLiteral("object.dll")));
        db->Exec(
            QStringLiteral("CREATE TABLE [site] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [name] TEXT(50))"));
        db->Exec(QStringLiteral(
            "CREATE TABLE [rows] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_site] LONG NOT NULL, "
            "[name] TEXT(100), [amount] DOUBLE, [total] MONEY, [flag] YESNO DEFAULT -1, [made] DATETIME, "
            "[ordering] LONG)"));
        db->Exec(QStringLiteral("insert into [site] ([name]) values (\"Котельная\")"));
        db->Exec(QStringLiteral("insert into [site] ([name]) values (\"Склад\")"));
        Row(1, "Азота диоксид", "1.5", 1);
        Row(1, "Ёлочная пыль", "2.25", 2);
        Row(2, "Сажа", "NULL", 3);
        ds.SetConnection(db.get());
        ds.SetCommandText(JoinSql());
        ds.SetTable(QStringLiteral("rows"), QStringLiteral("id"));
    }

    static QString JoinSql()
    {
        return QStringLiteral(
            "select [rows].[id], [rows].[id_site], [rows].[name], [rows].[amount], [rows].[total], [rows].[flag], "
            "[rows].[made], [rows].[ordering], [site].[name] as site_name, [rows].[amount] * 2 as twice "
            "from [rows] inner join [site] on [site].[id] = [rows].[id_site] order by [rows].[id]");
    }

    void Row(int site, const char* name, const char* amount, int ordering)
    {
        db->Exec(
            QStringLiteral("insert into [rows] ([id_site], [name], [amount], [ordering]) values (%1, \"%2\", %3, %4)")
                .arg(site)
                .arg(QString::fromUtf8(name), QString::fromLatin1(amount))
                .arg(ordering));
    }

    // The first value of the first row.
    QVariant Scalar(const QString& sql) { return db->Query(sql).rows.value(0).value(0); }
    QVariant Stored(const QString& column, int id)
    {
        return Scalar(QStringLiteral("select [%1] from [rows] where [id] = %2").arg(column).arg(id));
    }

    // Declared first: the folder outlives the connection, which outlives the set.
    QTemporaryDir m_dir;
    LocaleScope locale{LocaleScope::Russian()};
    std::unique_ptr<JetDatabase> db;
    DataSet ds;
};
