/*
 * Tests how local files, folders and addresses are passed to the desktop. The fixture swaps the
 * opener for a lambda that records each URL and returns a preset answer, and TearDown resets the
 * opener. The Linux-only test uses no opener of its own. It puts a script named xdg-mime first on
 * PATH to record the query that is made when no default application is named.
 */
#include "platform/widgets/TcDesktop.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

// Records what would be opened, answering with a preset result.
class DesktopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Capturing this lets a test change answer after SetUp.
        TcDesktop::SetOpener([this](const QUrl& url) {
            opened.push_back(url);
            return answer;
        });
    }

    // An empty opener restores the default behaviour, so later tests are not recorded by this
    // fixture.
    void TearDown() override { TcDesktop::SetOpener({}); }

    QTemporaryDir dir;
    std::vector<QUrl> opened;
    bool answer = true;
};

} // namespace

TEST_F(DesktopTest, FolderAndFileBecomeLocalAddresses)
{
    const QString file = dir.filePath(QStringLiteral("help.pdf"));
    // Creates an empty file, because OpenFile needs the file to exist.
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_TRUE(TcDesktop::OpenFolder(dir.path()));
    EXPECT_TRUE(TcDesktop::OpenFile(file));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(dir.path()));
    EXPECT_EQ(opened[1], QUrl::fromLocalFile(file));
}

TEST_F(DesktopTest, MissingOrMismatchedItemsOpenNothing)
{
    const QString file = dir.filePath(QStringLiteral("help.pdf"));
    QFile(file).open(QIODevice::WriteOnly);
    // A missing file, a missing folder, a file passed as a folder and a folder passed as a file
    // are each refused before the opener is reached, since opened stays empty.
    EXPECT_FALSE(TcDesktop::OpenFile(dir.filePath(QStringLiteral("absent.pdf"))));
    EXPECT_FALSE(TcDesktop::OpenFolder(dir.filePath(QStringLiteral("Отчеты"))));
    EXPECT_FALSE(TcDesktop::OpenFolder(file));
    EXPECT_FALSE(TcDesktop::OpenFile(dir.path()));
    // An empty URL is refused as well.
    EXPECT_FALSE(TcDesktop::OpenUrl(QUrl()));
    EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopTest, UnhandledAddressAnswersFalse)
{
    answer = false;
    EXPECT_FALSE(TcDesktop::OpenUrl(QUrl(QStringLiteral("mailto:support@localhost"))));
    // The opener is still called once; its false answer is passed through as the result.
    ASSERT_EQ(opened.size(), 1u);
}

#ifdef Q_OS_LINUX
// Without a test opener: a desktop that names no application for PDF files
// (an xdg-mime answering nothing) opens nothing.
TEST(TcDesktop, NoDefaultApplicationAnswersFalse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile query(dir.filePath(QStringLiteral("xdg-mime")));
    ASSERT_TRUE(query.open(QIODevice::WriteOnly));
    // The script writes its arguments to a file named asked beside itself, prints nothing and
    // exits 0.
    query.write("#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/asked\"\nexit 0\n");
    query.close();
    query.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString help = dir.filePath(QStringLiteral("help.pdf"));
    QFile(help).open(QIODevice::WriteOnly);

    const QByteArray path = qgetenv("PATH");
    // Prepending the temporary folder makes this xdg-mime be found before any system one.
    qputenv("PATH", QFile::encodeName(dir.path()) + ":" + path);
    const bool opened = TcDesktop::OpenFile(help);
    // PATH is restored before the checks run.
    qputenv("PATH", path);
    EXPECT_FALSE(opened);
    QFile asked(dir.filePath(QStringLiteral("asked")));
    ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
    // Confirms that the query asked for the default application of application/pdf.
    EXPECT_EQ(asked.readAll().trimmed(), "query default application/pdf");
}
#endif
