/*
 * Joins StorageFixture and OldLayouts into one fixture for migration tests. SetUp adds a reference
 * file to the storage folder. The readers query through TcDbHelper and TcLocalConfig, hash files
 * and reduce a database to a comparable map of its tables. CurrentLayout builds a fresh database
 * with the current schema, so that Layout can compare a converted database with it.
 */
#pragma once

#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetRecordset.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "storage/TcStorage.h"
#include "support/LocaleScope.h"
#include "support/StorageFixture.h"
#include "upgrade/OldLayouts.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>

// Lets gtest print QVariant values in failure messages, a null one as NULL.
inline void PrintTo(const QVariant& value, std::ostream* out)
{
    *out << (value.isNull() ? std::string("NULL") : value.toString().toStdString());
}

// The old layouts in a temporary folder under a Russian locale (decimal
// comma), with readers for the checks.
class OldLayoutFixture : public StorageFixture, protected OldLayouts
{
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        CreateReferenceFile();
    }

    static QVariant Value(const QString& sql)
    {
        const auto rows = TcDbHelper::Query(sql);
        // No row and a NULL value both give a null QVariant, printed as NULL.
        return rows->IsEmpty() ? QVariant() : rows->Result().rows[0][0];
    }
    static QVariantList Values(const QString& sql)
    {
        QVariantList values;
        const auto query = TcDbHelper::Query(sql);
        for (const auto& row : query->Result().rows)
            values.append(row[0]);
        return values;
    }
    static QString Setting(const QString& key) { return TcLocalConfig::GetVal(key); }
    static QString Version() { return Setting(QStringLiteral("db_version")); }

    QByteArray Hash(const QString& name) const
    {
        QFile file(Path(name));
        // A file that can't be opened hashes to an empty array.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
    }

    // The layout of each table as name, type and nullability, for comparing
    // a converted database with a new one.
    static QMap<QString, QStringList> Layout(JetDatabase& db)
    {
        QMap<QString, QStringList> layout;
        for (const QString& table : db.Tables()) {
            QStringList columns;
            for (const JetColumn& column : db.Columns(table)) {
                columns.append(QStringLiteral("%1 %2%3")
                                   .arg(column.name.toLower())
                                   .arg(int(column.type))
                                   .arg(column.notNull ? QStringLiteral(" not null") : QString()));
            }
            // Sorting makes column order irrelevant, and lower-cased names make case irrelevant.
            // An entry reads like "name N not null", with N the column type as an int.
            columns.sort();
            layout.insert(table.toLower(), columns);
        }
        return layout;
    }

    QMap<QString, QStringList> CurrentLayout() const
    {
        // Built as fresh.dll in the test folder with the current schema.
        JetDatabase fresh(Path(QStringLiteral("fresh.dll")));
        TcDataSchema::Create(fresh);
        return Layout(fresh);
    }

    // Constructed with the fixture, before SetUp runs, so the whole test runs under it.
    LocaleScope m_locale{LocaleScope::Russian()};
};
