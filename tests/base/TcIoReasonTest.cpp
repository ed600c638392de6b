#include "base/TcIoReason.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The reasons a user meets on a full, locked or missing disk are Russian,
// whether they come as a code or as the English text of the system, of Qt
// or of the database engine; other texts pass unchanged.
TEST(TcIoReasonTest, KnownReasonsAreRussian)
{
    EXPECT_EQ(TcIoReason::OfCode(ENOSPC), QStringLiteral("на диске нет свободного места"));
    EXPECT_EQ(TcIoReason::OfCode(EACCES), QStringLiteral("нет прав доступа"));
    EXPECT_TRUE(TcIoReason::OfCode(EDOM).startsWith(QStringLiteral("системная ошибка %1 (").arg(EDOM)));
    // An unknown code keeps the system's own text beside its number.
    EXPECT_GT(TcIoReason::OfCode(EDOM).size(), QStringLiteral("системная ошибка %1 ()").arg(EDOM).size());
    const struct
    {
        QString text;
        QString shown;
    } cases[] = {
        {QStringLiteral("No space left on device"), QStringLiteral("на диске нет свободного места")},
        {QStringLiteral("No such file or directory"), QStringLiteral("файл или папка не найдены")},
        {QStringLiteral("Permission denied"), QStringLiteral("нет прав доступа")},
        {QStringLiteral("Read-only file system"), QStringLiteral("диск доступен только для чтения")},
        {QStringLiteral("database or disk is full"), QStringLiteral("на диске нет свободного места")},
        {QStringLiteral("уже по-русски"), QStringLiteral("уже по-русски")},
        {QStringLiteral("Zip archive inconsistent"), QStringLiteral("Zip archive inconsistent")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcIoReason::OfText(c.text), c.shown) << c.text.toStdString();
}

} // namespace
