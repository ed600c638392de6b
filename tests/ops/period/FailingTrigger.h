#pragma once

#include "platform/jet/JetDatabase.h"
#include "storage/TcDbHelper.h"

#include <gtest/gtest.h>

#include <QString>

#include <sqlite3.h>

// Makes every statement of one kind on one table of the data database fail
// while it lives, for an operation's failure half-way: "UPDATE OF [column]",
// "INSERT" or "DELETE", on the table.
class FailingTrigger
{
public:
    FailingTrigger(const QString& event, const QString& table)
    {
        Run(QStringLiteral("CREATE TRIGGER refuse BEFORE ") + event + QStringLiteral(" ON \"") + table
            + QStringLiteral("\" BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    ~FailingTrigger() { Run(QStringLiteral("DROP TRIGGER refuse")); }
    FailingTrigger(const FailingTrigger&) = delete;
    FailingTrigger& operator=(const FailingTrigger&) = delete;

private:
    static void Run(const QString& sql)
    {
        char* error = nullptr;
        const int rc = sqlite3_exec(TcDbHelper::GetConnection()->Handle(), sql.toUtf8().constData(), nullptr, nullptr,
                                    &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }
};
