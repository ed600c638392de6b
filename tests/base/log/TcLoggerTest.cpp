/*
 * Tests the file loggers and TcLogWriter's line formatting. TcLogger is static and writes
 * events.log and error.log. TErLogger is a singleton created by Initialize and destroyed by
 * Finalize, and its file names carry a file stamp. TcLogWriter adds a bracketed date-time prefix
 * and continuation lines, and can send files to a log folder. Each test runs in its own temporary
 * current directory under a Russian default locale. TearDown switches TcLogger off, finalises
 * TErLogger and restores the directory and locale, because all of these are process-wide.
 */
#include "base/log/TcLogger.h"

#include "base/TcError.h"
#include "base/log/TErLogger.h"
#include "base/log/TcLogWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A fixed moment, so formatted lines and stamps can be compared exactly.
const QDateTime kStart(QDate(2026, 12, 10), QTime(23, 5, 41));

// Runs each test in an empty current directory under Russian regional settings.
class LoggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        // Dates in lines and stamps follow the default locale, so setting it makes the expected
        // strings stable.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    void TearDown() override
    {
        TcLogger::SetEnabled(false);
        // Destroys the singleton so that a later Initialize builds a new one and GetLogger does
        // not return a logger from an earlier test.
        TErLogger::Finalize();
        QDir::setCurrent(m_previousDir);
        QLocale::setDefault(m_previousLocale);
    }

    static QByteArray ReadFile(const QString& name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QStringList Files() { return QDir::current().entryList(QDir::Files); }

    QTemporaryDir m_dir;
    QString m_previousDir;
    // A default-constructed QLocale copies the default locale when the fixture is built, before
    // SetUp changes it, so TearDown can restore it.
    QLocale m_previousLocale;
};

// The "[date time] " prefix of a line written now, to compare whole lines.
bool HasPrefixOfNow(const QByteArray& line)
{
    // A '[' followed by a 19-character "dd.MM.yyyy HH:mm:ss" stamp puts the closing bracket at
    // index 20. indexOf finds the first "] ", so a later "] " in the message does not matter.
    return line.startsWith('[') && line.indexOf("] ") == 20;
}

} // namespace

TEST_F(LoggerTest, LineBreaksBecomeContinuationLines)
{
    // Each CRLF in the message becomes CRLF plus two tabs, so continuation lines carry no
    // timestamp, and the entry ends with CRLF.
    EXPECT_EQ(TcLogWriter::FormatLine(QStringLiteral("first\r\nsecond\r\nthird"), kStart),
              QStringLiteral("[10.12.2026 23:05:41] first\r\n\t\tsecond\r\n\t\tthird\r\n"));
}

TEST_F(LoggerTest, LongTimeFormatDropsTheTimeZone)
{
    const struct
    {
        QLocale locale;
        QString format;
    } cases[] = {
        {QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("HH:mm:ss")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("HH:mm:ss")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("h:mm:ss AP")},
        {QLocale::c(), QStringLiteral("HH:mm:ss")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcLogWriter::LongTimeFormat(c.locale), c.format) << c.locale.name().toStdString();
}

// Switched off, the loggers trace no event but still write every error.
TEST_F(LoggerTest, SwitchedOffLoggersWriteErrorsOnly)
{
    // TcLogger is off at this point, as every TearDown leaves it, so this Event must write
    // nothing.
    TcLogger::Event(QStringLiteral("event"));
    TcLogger::Error(QStringLiteral("error"));
    TErLogger::Initialize(false);
    TErLogger::GetLogger()->SetFileStamp(QStringLiteral("stamp"));
    TErLogger::GetLogger()->Event(QStringLiteral("event"));
    TErLogger::GetLogger()->Error(QStringLiteral("failed"));
    // Only the two error files exist; neither Event created an events file.
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("error-stamp.log"), QStringLiteral("error.log")}));
    EXPECT_TRUE(ReadFile(QStringLiteral("error.log")).endsWith("] error\r\n"));
    EXPECT_TRUE(ReadFile(QStringLiteral("error-stamp.log")).endsWith("] failed\r\n"));
}

// The log folder takes the files; an error log that cannot be written does
// not hide the error being logged.
TEST_F(LoggerTest, ErrorsGoToTheLogFolderAndNeverRaise)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TcLogWriter::SetFolder(folder.path());
    // With a folder set, the error file goes into that folder. Passing an empty string afterwards
    // sends the following steps back to the current directory.
    TcLogger::Error(QStringLiteral("beside"));
    TcLogWriter::SetFolder(QString());
    EXPECT_TRUE(Files().isEmpty()) << Files().join(' ').toStdString();
    EXPECT_TRUE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("error.log"))));

    // A directory named error.log cannot be opened as a file. Error must absorb that failure
    // instead of throwing, unlike Event in UnwritableFileRaisesIoError.
    ASSERT_TRUE(QDir::current().mkdir(QStringLiteral("error.log")));
    EXPECT_NO_THROW(TcLogger::Error(QStringLiteral("x")));
    TErLogger::Initialize(false);
    TErLogger::GetLogger()->SetFileStamp(QStringLiteral("stamp"));
    ASSERT_TRUE(QDir::current().mkdir(QStringLiteral("error-stamp.log")));
    EXPECT_NO_THROW(TErLogger::GetLogger()->Error(QStringLiteral("x")));
}

TEST_F(LoggerTest, TcLoggerAppendsToFixedFiles)
{
    TcLogger::SetEnabled(true);
    TcLogger::Event(QStringLiteral("one"));
    TcLogger::Event(QStringLiteral("two\r\nmore"));
    TcLogger::Error(QStringLiteral("bad"));

    const QList<QByteArray> events = ReadFile(QStringLiteral("events.log")).split('\n');
    ASSERT_EQ(events.size(), 4); // three lines and the empty rest after the last break
    EXPECT_TRUE(HasPrefixOfNow(events[0]));
    EXPECT_TRUE(events[0].endsWith("] one\r"));
    EXPECT_TRUE(events[1].endsWith("] two\r"));
    // The continuation line is only two tabs and the text, with no timestamp.
    EXPECT_EQ(events[2], QByteArray("\t\tmore\r"));
    EXPECT_TRUE(ReadFile(QStringLiteral("error.log")).endsWith("] bad\r\n"));
}

TEST_F(LoggerTest, StampUnderRussianSettings)
{
    // Under Russian settings the dots of the date, the space and the colons of the time all become
    // '-'.
    EXPECT_EQ(TErLogger::MakeFileStamp(kStart), QStringLiteral("10-12-2026-23-05-41"));
}

TEST_F(LoggerTest, StampNeverHoldsCharactersForbiddenInFileNames)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The US short date and time give '/' and ':', which become '-' like the Russian separators,
    // and the gap between date and time also becomes '-'. The space before PM stays.
    EXPECT_EQ(TErLogger::MakeFileStamp(kStart), QStringLiteral("12-10-26-11-05-41 PM"));
}

TEST_F(LoggerTest, TErLoggerWritesToStampedFiles)
{
    // Initialize(true) switches events on. SetFileStamp replaces the start-time stamp, so the file
    // names can be predicted.
    TErLogger::Initialize(true);
    TErLogger* logger = TErLogger::GetLogger();
    ASSERT_NE(logger, nullptr);
    logger->SetFileStamp(QStringLiteral("stamp"));
    logger->Event(QStringLiteral("=== RUN ==="));
    logger->Error(QStringLiteral("failed"));
    EXPECT_TRUE(ReadFile(QStringLiteral("events-stamp.log")).endsWith("] === RUN ===\r\n"));
    EXPECT_TRUE(ReadFile(QStringLiteral("error-stamp.log")).endsWith("] failed\r\n"));

    logger->SetEnabled(false);
    logger->Event(QStringLiteral("ignored"));
    // Still one line, so the Event made after SetEnabled(false) wrote nothing.
    EXPECT_EQ(ReadFile(QStringLiteral("events-stamp.log")).count('\n'), 1);

    TErLogger::Finalize();
    EXPECT_EQ(TErLogger::GetLogger(), nullptr);
}

TEST_F(LoggerTest, InitializeStampsWithTheStartTime)
{
    // The two readings bracket Initialize, so its stamp matches one of them even if a second
    // boundary falls in between.
    const QString before = TErLogger::MakeFileStamp(QDateTime::currentDateTime());
    TErLogger::Initialize(false);
    const QString after = TErLogger::MakeFileStamp(QDateTime::currentDateTime());
    const QString stamp = TErLogger::GetLogger()->FileStamp();
    EXPECT_TRUE(stamp == before || stamp == after) << stamp.toStdString();
    // Initialize(false) leaves event logging off.
    EXPECT_FALSE(TErLogger::GetLogger()->Enabled());
}

TEST_F(LoggerTest, UnwritableFileRaisesIoError)
{
    // A directory named events.log blocks the events file. Unlike errors, this failure must raise
    // TcIoError.
    ASSERT_TRUE(QDir::current().mkdir(QStringLiteral("events.log")));
    TcLogger::SetEnabled(true);
    EXPECT_THROW(TcLogger::Event(QStringLiteral("x")), TcIoError);
}
