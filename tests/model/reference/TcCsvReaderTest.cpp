/*
 * Checks TcCsvReader: Parse on text held in memory, with a file name used only in messages, and
 * Read on a path. The tests cover quoting, the byte order mark, CRLF line ends, blank lines, the
 * line each record starts on, and the exact wording of errors.
 */
#include "model/reference/TcCsvReader.h"

#include "base/TcError.h"

#include <gtest/gtest.h>

namespace {

// Returns the TcError message from Parse, or an empty string when the text parses.
QString ErrorOf(const QString& text)
{
    try {
        TcCsvReader::Parse(text, QStringLiteral("t.csv"));
    } catch (const TcError& error) {
        return error.Message();
    }
    return QString();
}

} // namespace

TEST(TcCsvReaderTest, QuotedFieldsKeepCommasQuotesAndLineBreaks)
{
    const TcCsvReader csv = TcCsvReader::Parse(
        QStringLiteral("id,name\n1,\"1,2-Дихлорпропан\"\n2,\"он сказал \"\"да\"\"\"\n3,\"две\nстроки\"\n4,\n"),
        QStringLiteral("t.csv"));
    EXPECT_EQ(csv.Header(), QStringList({"id", "name"}));
    ASSERT_EQ(csv.Records().size(), 4);
    EXPECT_EQ(csv.Records()[0].fields, QStringList({"1", "1,2-Дихлорпропан"}));
    EXPECT_EQ(csv.Records()[1].fields[1], QStringLiteral("он сказал \"да\""));
    EXPECT_EQ(csv.Records()[2].fields[1], QStringLiteral("две\nстроки"));
    EXPECT_EQ(csv.Records()[3].fields, QStringList({"4", ""}));
    // A record after a field with a line break starts on the line after it.
    EXPECT_EQ(csv.Records()[2].line, 4);
    EXPECT_EQ(csv.Records()[3].line, 6);
}

TEST(TcCsvReaderTest, ByteOrderMarkWindowsLineEndsAndMissingLastBreak)
{
    const TcCsvReader csv = TcCsvReader::Parse(QStringLiteral("\uFEFFПоле2,Поле3\r\n2,Регион\r\n\r\n3,Город"),
                                               QStringLiteral("t.csv"));
    // The byte order mark is dropped, so the first header name is found at index 0.
    EXPECT_EQ(csv.ColumnIndex(QStringLiteral("Поле2")), 0);
    ASSERT_EQ(csv.Records().size(), 2);
    EXPECT_EQ(csv.Records()[1].fields, QStringList({"3", "Город"}));
    EXPECT_EQ(csv.Records()[1].line, 4);
}

TEST(TcCsvReaderTest, MalformedFilesNameFileAndLine)
{
    const struct
    {
        const char* text;
        const char* expected;
    } cases[] = {
        {"a,b\n1,2\n1,2,3\n", "Файл t.csv, строка 3: ожидалось полей: 2, найдено: 3"},
        {"a,b\n1\n", "Файл t.csv, строка 2: ожидалось полей: 2, найдено: 1"},
        {"a,b\n1,\"2\n3,4\n", "Файл t.csv, строка 2: незакрытая кавычка"},
        {"a,b\n1,\"2\"x\n", "Файл t.csv, строка 2: текст после закрывающей кавычки"},
        {"", "Файл t.csv, строка 1: нет строки заголовка"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(TcCsvReaderTest, MissingFileIsAnError)
{
    // Read throws for a path that cannot be opened.
    EXPECT_THROW(TcCsvReader::Read(QStringLiteral("/nonexistent/t.csv")), TcError);
}
