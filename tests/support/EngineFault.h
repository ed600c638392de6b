#pragma once

#include "platform/jet/JetDatabase.h"
#include "storage/TcDbHelper.h"

#include <gtest/gtest.h>

#include <QString>

#include <sqlite3.h>

// A fault injected into the engine under the data database: from now on a
// write to the table is refused for the rows that meet the condition, as a
// full disk or a damaged table would refuse it in the middle of an
// operation. Lives as long as the connection.
class EngineFault
{
public:
    // event: INSERT, UPDATE or DELETE; the condition names the row by NEW.
    // and OLD., in the engine's own dialect.
    static void Refuse(const QString& table, const QString& event, const QString& condition)
    {
        static int number = 0;
        const QString sql = QStringLiteral("CREATE TEMP TRIGGER injected_fault_%1 BEFORE %2 ON main.%3 FOR EACH ROW "
                                           "WHEN %4 BEGIN SELECT RAISE(ABORT, 'injected fault'); END")
                                .arg(++number)
                                .arg(event, table, condition);
        char* error = nullptr;
        const int rc = sqlite3_exec(TcDbHelper::GetConnection()->Handle(), sql.toUtf8().constData(), nullptr, nullptr,
                                    &error);
        ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    }
};
