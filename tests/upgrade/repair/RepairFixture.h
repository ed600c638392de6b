/*
 * Builds, before each test, a reference database and a data database. The reference database holds
 * okato, fkko, fkko_converter and DirGarbage tables, and the data database holds one organisation,
 * year and quarter. The helpers then add sections, their NV types and sites under those keys, and
 * read results back. Reference tables are filled through SprExec and data rows through Exec. Each
 * Add helper inserts one row and returns the largest key of its table, so it relies on the new row
 * having the highest key.
 */
#pragma once

#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "support/DataSchemaFixture.h"
#include "upgrade/TcUpdateMarkers.h"

#include <QStringList>
#include <QVariant>

// A data database at the current layout with one organisation, year and
// quarter, and a small reference database with the classifiers the repairs
// read.
class RepairFixture : public DataSchemaFixture
{
protected:
    void SetUp() override
    {
        // The base set-up and the reference file come first, since every statement below writes
        // into one of the two databases they provide.
        DataSchemaFixture::SetUp();
        CreateReferenceFile();
        // Access SQL doubles a quote inside a double-quoted literal, so names such as Вторая
        // ""территория"" are stored with one quote on each side. In fkko_converter, old code 100
        // has two new codes, 200 has one and 300 has none, while DirGarbage names 100 and 300.
        for (const char* sql : {
                 "CREATE TABLE [okato] ([code] TEXT(11), [Поле3] TEXT(255))",
                 "insert into [okato] values (\"11111111111\", \"Первая территория\")",
                 "insert into [okato] values (\"22222222222\", \"Вторая \"\"территория\"\"\")",
                 "CREATE TABLE [fkko] ([fkko] TEXT(32), [title] TEXT)",
                 "insert into [fkko] values (\"40000000001\", \"Новый отход один\")",
                 "insert into [fkko] values (\"40000000002\", \"Новый \"\"отход\"\" два\")",
                 "insert into [fkko] values (\"40000000003\", \"Новый отход три\")",
                 "CREATE TABLE [fkko_converter] ([old_fkko] TEXT(32), [new_fkko] TEXT(32))",
                 "insert into [fkko_converter] values (\"100\", \"40000000002\")",
                 "insert into [fkko_converter] values (\"100\", \"40000000003\")",
                 "insert into [fkko_converter] values (\"200\", \"40000000001\")",
                 "CREATE TABLE [DirGarbage] ([id] TEXT(20), [name] TEXT(255))",
                 "insert into [DirGarbage] values (\"100\", \"Старый отход сто\")",
                 "insert into [DirGarbage] values (\"300\", \"Старый \"\"отход\"\" триста\")",
             })
            TcDbHelper::SprExec(QString::fromUtf8(sql));
        // The later inserts and every Add helper use 1 for id_org, id_year and id_quarter, so
        // these rows must be the first of their tables.
        Exec("insert into [org] ([name]) values (\"Организация\")");
        Exec("insert into [year] ([id_org], [year]) values (1, 2014)");
        Exec("insert into [quarter] ([id_org], [id_year], [quarter]) values (1, 1, \"3 квартал\")");
    }

    static void Exec(const QString& sql) { TcDbHelper::Exec(sql); }

    // A section of the quarter with every amount 0; returns its key.
    static int AddSection(const QString& okato, const QString& oktmo, const QString& name, double cb1 = 1)
    {
        QString columns;
        QString values;
        // Each column name and the value 7 are appended in step, each with a leading comma, so
        // both lists line up after the fixed columns in the format string. The fixed columns set
        // cf and rbK to 1 and s_dop to 0.75.
        for (const char* money :
             {"sum_noprivelege", "pdv", "vsv", "slv", "pay_transport", "pds", "vss", "sls", "garbage_lim",
              "garbage_overlim", "privelege_mp", "privelege_scb", "privelege_sewage", "total"}) {
            columns += QStringLiteral(", [%1]").arg(QLatin1String(money));
            values += QStringLiteral(", 7");
        }
        const QString sql = QStringLiteral(
                                "insert into [object] ([id_org], [id_year], [id_quarter], [object], [okato], "
                                "[oktmo], [cb1], [cf], [rbK], [s_dop]%1) values (1, 1, 1, \"%2\", %3, %4, "
                                "%5, 1, 1, 0.75%6)")
                                .arg(columns, name, Literal(okato), Literal(oktmo), QString::number(cb1), values);
        Exec(sql);
        // The key is read as the largest id_object, which is the new row only while keys grow.
        return TcDbHelper::ScalarInteger(QStringLiteral("id"),
                                         QStringLiteral("select max([id_object]) as id from [object]"));
    }

    static int AddNv(int objectId, int num)
    {
        // The type text is "вид" followed by num, so num 2 gives "вид 2".
        Exec(QStringLiteral("insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num], [type]) "
                            "values (1, 1, 1, %1, %2, \"вид %2\")")
                 .arg(objectId)
                 .arg(num));
        return TcDbHelper::ScalarInteger(QStringLiteral("id"),
                                         QStringLiteral("select max([id_type]) as id from [type_nv]"));
    }

    static int AddSite(int objectId, int typeId, const QString& name)
    {
        // typeId ties the site to a type made by AddNv, and name is placed between quotes
        // unchanged.
        Exec(QStringLiteral("insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type], [name]) "
                            "values (1, 1, 1, %1, %2, \"%3\")")
                 .arg(objectId)
                 .arg(typeId)
                 .arg(name));
        return TcDbHelper::ScalarInteger(QStringLiteral("id"), QStringLiteral("select max([id]) as id from [prom]"));
    }

    static QString Literal(const QString& text)
    {
        // A null QString gives SQL NULL, while an empty one gives "" as an empty literal. Callers
        // pass text without double quotes, since it is put between quotes as is.
        return text.isNull() ? QStringLiteral("NULL") : QLatin1Char('"') + text + QLatin1Char('"');
    }

    static QVariantList Values(const QString& sql)
    {
        QVariantList values;
        const auto query = TcDbHelper::Query(sql);
        // Only the first column of each row is kept, in the order the query returns the rows.
        for (const auto& row : query->Result().rows)
            values.append(row[0]);
        return values;
    }

    // Reports only whether the key exists, not its value, because the tests check whether markers
    // are set or cleared.
    static bool Marker(const QString& key) { return TcLocalConfig::Exists(key); }
};
