#pragma once

#include "platform/jet/JetDatabase.h"
#include "storage/TcDbHelper.h"

#include <gtest/gtest.h>

#include <QString>

#include <sqlite3.h>

// A fault injected into the engine under the data database: a write to the
// table is refused for the rows that meet the condition, as a full disk or a
// damaged table would refuse it in the middle of an operation.
class EngineFault
{
public:
    // For as long as the connection lives. event: INSERT, UPDATE [OF column]
    // or DELETE; the condition names the row by NEW. and OLD., in the
    // engine's own dialect.
    static void Refuse(const QString& table, const QString& event, const QString& condition)
    {
        Create(NextName(), table, event, condition);
    }

    static QString Create(const QString& name, const QString& table, const QString& event, const QString& condition)
    {
        Run(QStringLiteral("CREATE TEMP TRIGGER %1 BEFORE %2 ON main.\"%3\" FOR EACH ROW WHEN %4 BEGIN SELECT "
                           "RAISE(ABORT, 'injected fault'); END")
                .arg(name, event, table, condition));
        return name;
    }

    static QString NextName()
    {
        static int number = 0;
        return QStringLiteral("injected_fault_%1").arg(++number);
    }

    static void Run(const QString& sql)
    {
        char* error = nullptr;
        const int rc = sqlite3_exec(TcDbHelper::GetConnection()->Handle(), sql.toUtf8().constData(), nullptr, nullptr,
                                    &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql.toStdString();
        sqlite3_free(error);
    }
};

// Every statement of one kind on one table fails while this lives.
class FailingTrigger
{
public:
    FailingTrigger(const QString& event, const QString& table)
        : m_name(EngineFault::Create(EngineFault::NextName(), table, event, QStringLiteral("1")))
    {
    }
    ~FailingTrigger() { EngineFault::Run(QStringLiteral("DROP TRIGGER ") + m_name); }
    FailingTrigger(const FailingTrigger&) = delete;
    FailingTrigger& operator=(const FailingTrigger&) = delete;

private:
    QString m_name;
};
