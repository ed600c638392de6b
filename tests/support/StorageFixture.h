#pragma once

#include "base/log/TcLogger.h"
#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Points the shared connections at a fresh temporary folder, which is also the
// current directory (the loggers write there), and puts everything back after.
class StorageFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedCurrent = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        TcDbHelper::SetDatabaseFolder(m_dir.path());
        // An empty data file: the shared connections open only files that
        // exist (fixtures that need the reference database copy one in).
        QFile data(Path(TcDbHelper::DataFileName()));
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    }

    void TearDown() override
    {
        TcStorage::Free();
        TcDbHelper::SetDatabaseFolder(QString());
        TcLogger::SetEnabled(false);
        QDir::setCurrent(m_savedCurrent);
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // An empty reference file, for tests that fill the reference database
    // themselves.
    void CreateReferenceFile() const
    {
        QFile reference(Path(TcDbHelper::ReferenceFileName()));
        ASSERT_TRUE(reference.open(QIODevice::WriteOnly));
    }

    QString ReadFile(const QString& name) const
    {
        QFile file(Path(name));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

    // Table [items] of the data database with three rows.
    static void CreateItems()
    {
        TcDbHelper::Exec(QStringLiteral("CREATE TABLE [items] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, "
                                        "[name] TEXT(50), [amount] DOUBLE, [flag] YESNO)"));
        TcDbHelper::Exec(QStringLiteral("insert into [items] ([name], [amount], [flag]) values (\"один\", 1.5, -1)"));
        TcDbHelper::Exec(QStringLiteral("insert into [items] ([name], [amount], [flag]) values (\"два\", 2.25, 0)"));
        TcDbHelper::Exec(QStringLiteral("insert into [items] ([name], [amount], [flag]) values (\"три\", NULL, 0)"));
    }

private:
    QTemporaryDir m_dir;
    QString m_savedCurrent;
};
