/*
 * Feeds TcDbFailure::Report one thrown exception per parameter and checks the text it shows and
 * what it writes to error.log. Raised runs a lambda and captures whatever it throws as an
 * exception_ptr. Each Case pairs the thrower with the expected shown text and the fragments the
 * log must contain. An empty list of fragments means the log must stay empty.
 */
#include "storage/TcDbFailure.h"

#include "base/TcError.h"
#include "platform/jet/JetError.h"
#include "support/StorageFixture.h"

#include <functional>
#include <new>
#include <stdexcept>

namespace {
const QString kDbError = QStringLiteral("Возникла ошибка при работе с базой данных");
const QString kBusy = QStringLiteral("Файл данных занят другой программой (например, второй копией Tundravis или "
                                     "командной строкой). Закройте её или дождитесь окончания её работы и "
                                     "повторите действие.");
// The statement contains "[object]", which the test requires never to appear in the shown text.
const QString kStatement = QStringLiteral("update [object] set [total] = 0 where [id_object] = 7");

struct Case
{
    const char* name;
    std::function<void()> raise;
    QString shown;
    // What error.log holds afterwards; empty: nothing new is written.
    QStringList logged;
};

// This lets gtest print a Case by its name, since the struct holds a std::function.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

std::exception_ptr Raised(const std::function<void()>& raise)
{
    try {
        raise();
    } catch (...) {
        return std::current_exception();
    }
    // Null is returned only when raise does not throw.
    return nullptr;
}
}

class TcDbFailureTest : public StorageFixture, public ::testing::WithParamInterface<Case>
{
};

// The user is told a fixed text, never the statement; whoever looks into the
// log finds the cause, with the statement for an engine error.
TEST_P(TcDbFailureTest, ShowsAFixedTextAndLogsTheCause)
{
    const Case& c = GetParam();
    const QString shown = TcDbFailure::Report(Raised(c.raise));
    EXPECT_EQ(shown, c.shown);
    EXPECT_FALSE(shown.contains(QStringLiteral("[object]")));
    const QString log = ReadFile(QStringLiteral("error.log"));
    if (c.logged.isEmpty()) {
        // With no expected fragments, Report must have written nothing to error.log.
        EXPECT_TRUE(log.isEmpty()) << log.toStdString();
    }
    for (const QString& part : c.logged)
        EXPECT_TRUE(log.contains(part)) << part.toStdString() << " not in " << log.toStdString();
}

// The third JetError and TcDbError argument, when true, yields the busy text; a full disk adds the
// free-space suffix to the fixed text; a non-class throw such as 42 is logged as "no exception
// class". The generator names each test after Case::name, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Errors, TcDbFailureTest,
    ::testing::Values(
        Case{"EngineError",
             [] { throw JetError(QStringLiteral("no such column: total"), kStatement); },
             kDbError,
             {QStringLiteral("no such column: total"), kStatement}},
        Case{"EngineErrorOfAFullDisk",
             [] { throw JetError(QStringLiteral("database or disk is full"), kStatement); },
             kDbError + QStringLiteral(": на диске нет свободного места"),
             {QStringLiteral("database or disk is full"), kStatement}},
        Case{"EngineErrorOfALockedFile",
             [] { throw JetError(QStringLiteral("database is locked"), kStatement, true); },
             kBusy,
             {QStringLiteral("database is locked"), kStatement}},
        // The storage layer logged it with its statement when it raised it.
        Case{"StorageErrorOfAFullDisk",
             [] { throw TcDbError(QStringLiteral("database or disk is full"), kStatement); },
             kDbError + QStringLiteral(": на диске нет свободного места"),
             {}},
        Case{"StorageErrorOfALockedFile",
             [] { throw TcDbError(QStringLiteral("database is locked"), kStatement, true); },
             kBusy,
             {}},
        Case{"ProgramsOwnError",
             [] { throw TcError(QStringLiteral("Квартал 5 не найден")); },
             QStringLiteral("Квартал 5 не найден"),
             {QStringLiteral("Квартал 5 не найден")}},
        Case{"LibraryError",
             [] { throw std::out_of_range("vector::_M_range_check: __n (which is 3)"); },
             TcDbFailure::ForeignText(),
             {QStringLiteral("vector::_M_range_check: __n (which is 3)")}},
        Case{"NoMemory", [] { throw std::bad_alloc(); }, TcDbFailure::MemoryText(), {QStringLiteral("bad_alloc")}},
        Case{"NoExceptionClass", [] { throw 42; }, TcDbFailure::ForeignText(), {QStringLiteral("no exception class")}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
