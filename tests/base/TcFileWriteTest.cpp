#include "base/TcFileWrite.h"

#include "base/TcError.h"
#include "support/FailingDevice.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const TcError& error) {
        return error.Message();
    }
    return QString();
}

// A device without an error text of its own: the system's reason is given,
// in Russian, never "Unknown error".
TEST(TcFileWriteTest, ReasonFallsBackToTheSystemsText)
{
    QBuffer buffer;
    EXPECT_EQ(buffer.errorString(), QStringLiteral("Unknown error"));
    errno = ENOSPC;
    EXPECT_EQ(TcFileWrite::Reason(buffer), QStringLiteral("на диске нет свободного места"));
    errno = EFBIG;
    EXPECT_EQ(TcFileWrite::Reason(buffer), QStringLiteral("файл слишком велик"));
}

// Whatever point the writing fails at, the old file stays and nothing is
// left beside it; a save that succeeds replaces it.
TEST(TcFileWriteTest, SaveReplacesTheFileWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xml"));
    TcFileWrite::Save(path, "old");
    const QByteArray data(5000, 'x');
    for (const qint64 budget : {0, 1, 4999}) {
        SCOPED_TRACE(budget);
        const QString error = ErrorOf([&] { TcFileWrite::Save(path, data, FailingDevice::After(budget)); });
        EXPECT_EQ(error, QStringLiteral("Не удалось записать файл %1: на диске нет свободного места")
                             .arg(QDir::toNativeSeparators(path)));
        EXPECT_EQ(ReadAll(path), QByteArray("old"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.xml")});
    }
    TcFileWrite::Save(path, data, FailingDevice::After(5000));
    EXPECT_EQ(ReadAll(path), data);
}

} // namespace
