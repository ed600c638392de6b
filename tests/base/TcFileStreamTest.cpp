/*
 * Tests TcFileStream, which gathers writes to a path and replaces the file only on Commit. A
 * stream destroyed without Commit, or one whose device fails while writing, must leave the
 * previous file and no other file in the folder. Each test first saves "old" with
 * TcFileWrite::Save so the kept content can be checked.
 */
#include "base/TcFileStream.h"

#include "base/TcError.h"
#include "support/FailingDevice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

QStringList Files(const QTemporaryDir& dir)
{
    // QDir::Hidden also lists dot files, so a hidden temporary left beside the report would make
    // the list differ.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
}

// Written in pieces, the file appears whole on Commit and only then.
TEST(TcFileStreamTest, PiecesAppearTogetherOnCommit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xml"));
    TcFileWrite::Save(path, "old");
    TcFileStream file(path);
    file.Write(QByteArray("one "));
    file.Write("two ", 4);
    // Bytes written straight to Device() join the same content as those passed to Write.
    file.Device().write("three");
    // Before Commit the old content must still be the one read from the path.
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    file.Commit();
    EXPECT_EQ(ReadAll(path), QByteArray("one two three"));
    EXPECT_EQ(Files(dir), QStringList{QStringLiteral("report.xml")});
}

// A stream dropped before Commit (an export stopped by an error) leaves the
// previous file and nothing beside it.
TEST(TcFileStreamTest, DroppedStreamKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xml"));
    TcFileWrite::Save(path, "old");
    {
        TcFileStream file(path);
        file.Write(QByteArray(10000, 'x'));
    }
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    EXPECT_EQ(Files(dir), QStringList{QStringLiteral("report.xml")});
}

TEST(TcFileStreamTest, FailedWriteNamesTheReasonAndKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xml"));
    TcFileWrite::Save(path, "old");
    // Every budget is below the 10 bytes written in total, so every run must end in the error.
    for (const qint64 budget : {0, 3, 9}) {
        SCOPED_TRACE(budget);
        QString message;
        try {
            TcFileStream file(path, FailingDevice::After(budget));
            file.Write(QByteArray("12345"));
            file.Write("67890", 5);
            file.Commit();
        } catch (const TcError& error) {
            message = error.Message();
        }
        // The message shows the path with native separators and gives the no-space reason.
        EXPECT_EQ(message, QStringLiteral("Не удалось записать файл %1: на диске нет свободного места")
                               .arg(QDir::toNativeSeparators(path)));
        EXPECT_EQ(ReadAll(path), QByteArray("old"));
        EXPECT_EQ(Files(dir), QStringList{QStringLiteral("report.xml")});
    }
}

} // namespace
