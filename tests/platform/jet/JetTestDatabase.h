#pragma once

#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include <memory>

// A fresh database file in a temporary folder, under a Russian locale
// (short dates dd.MM.yyyy, decimal comma) as the program's users have it.
class JetTestDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        ASSERT_TRUE(m_dir.isValid());
        db = std::make_unique<JetDatabase>(m_dir.filePath(QStringLiteral("test.dll")));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    QString FilePath() const { return m_dir.filePath(QStringLiteral("test.dll")); }

    QVariant Scalar(const QString& sql)
    {
        const JetResult result = db->Query(sql);
        EXPECT_FALSE(result.rows.isEmpty()) << sql.toStdString();
        return result.rows.isEmpty() ? QVariant() : result.rows[0][0];
    }
    QVariantList Column(const QString& sql)
    {
        QVariantList values;
        for (const auto& row : db->Query(sql).rows)
            values.append(row[0]);
        return values;
    }
    QStringList Texts(const QString& sql)
    {
        QStringList values;
        for (const QVariant& v : Column(sql))
            values.append(v.toString());
        return values;
    }
    // The reason of the JetError the statement raises ("" when none).
    QString ErrorOf(const QString& sql)
    {
        try {
            db->Exec(sql);
        } catch (const JetError& e) {
            EXPECT_EQ(e.Statement(), sql);
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(sql));
            return e.Reason();
        }
        return QString();
    }

    std::unique_ptr<JetDatabase> db;

private:
    QTemporaryDir m_dir;
};
