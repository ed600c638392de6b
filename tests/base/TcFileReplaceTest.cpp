/*
 * Tests TcFileReplace::Exchange, which swaps two entries: after success each path holds what the
 * other held, and when one entry is missing it throws TcIoError and leaves both paths as they
 * were. Write and Read are small QFile helpers.
 */
#include "base/TcFileReplace.h"

#include "base/TcError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
void Write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // ASSERT in a void helper returns from the helper only, not from the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    // A missing file reads back as "(missing)", so a comparison fails with readable text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}
}

// Folders with files in them change places whole (Linux: every local file
// system the program runs on can do it).
TEST(TcFileReplace, ExchangeSwapsTwoFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("old")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("new")));
    Write(dir.filePath(QStringLiteral("old/a.xml")), "old");
    Write(dir.filePath(QStringLiteral("new/a.xml")), "new");
    Write(dir.filePath(QStringLiteral("new/b.xml")), "new b");
    // After the swap "old" holds both files from "new".
    ASSERT_TRUE(TcFileReplace::Exchange(dir.filePath(QStringLiteral("new")), dir.filePath(QStringLiteral("old"))));
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("old/a.xml"))), QByteArray("new"));
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("old/b.xml"))), QByteArray("new b"));
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("new/a.xml"))), QByteArray("old"));
    // b.xml existed only under "new", so the swap removes it from there.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("new/b.xml"))));
}

TEST(TcFileReplace, ExchangeWithAMissingEntryFailsAndChangesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Write(dir.filePath(QStringLiteral("a")), "a");
    EXPECT_THROW(TcFileReplace::Exchange(dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("missing"))),
                 TcIoError);
    EXPECT_EQ(Read(dir.filePath(QStringLiteral("a"))), QByteArray("a"));
    // The missing path must not have been created by the failed call.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing"))));
}
