/*
 * Tests TcSheetFiller, which writes rows of cells into worksheet XML from column A, starting at a
 * given row, and returns the new bytes. It also tests the conversion between column numbers and
 * letter names. A Cell is built from its text, a flag marking a number, and an optional style
 * index. Number cells get a <v>, and text cells become inline strings. The local Fill helper wraps
 * the byte interface in QString so that whole documents can be compared.
 */
#include "reports/kbk/TcSheetFiller.h"

#include "base/TcError.h"

#include <gtest/gtest.h>

namespace {
using Cell = TcSheetFiller::Cell;

// This is the default SpreadsheetML namespace, so elements in these sheets carry no prefix.
const QString kNs = QStringLiteral("xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"");

QString Fill(const QString& xml, int firstRow, const QList<TcSheetFiller::Row>& rows)
{
    return QString::fromUtf8(TcSheetFiller::Fill(xml.toUtf8(), firstRow, rows));
}
}

TEST(TcSheetFiller, WritesIntoAnEmptySheetWithItsPrefixAndEscapesText)
{
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x:worksheet "
        "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:dimension ref=\"A1\"/>"
        "<x:sheetData/><x:pageMargins left=\"0.7\"/></x:worksheet>");
    // The new elements take the root's "x:" prefix. The empty <x:sheetData/> is opened up, and the
    // dimension grows from A1 to A1:B2 to take in the new B2. Text is escaped, and the number cell
    // carries no t attribute.
    EXPECT_EQ(Fill(xml, 2, {{Cell{"1", true}, Cell{"a&b<c>"}}}),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x:worksheet "
                             "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:dimension "
                             "ref=\"A1:B2\"/><x:sheetData><x:row r=\"2\"><x:c r=\"A2\"><x:v>1</x:v></x:c><x:c r=\"B2\" "
                             "t=\"inlineStr\"><x:is><x:t>a&amp;b&lt;c&gt;</x:t></x:is></x:c></x:row></x:sheetData>"
                             "<x:pageMargins left=\"0.7\"/></x:worksheet>"));
}

// Control characters XML does not allow are left out; tab and line breaks stay.
TEST(TcSheetFiller, ControlCharactersAreLeftOut)
{
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet><dimension ref=\"A1\"/><sheetData/></worksheet>");
    // The literal is split after "\x01" so that the hex escape does not also swallow the "b" that
    // follows.
    const QString filled = Fill(xml, 1,
                                {{Cell{QStringLiteral("a\x01"
                                                      "b\x1F\x0B\tc\r\nd")}}});
    // The characters 0x01, 0x1F and 0x0B are dropped. Tab, CR and LF remain, and they do not add
    // xml:space, which a leading blank does in the next test.
    EXPECT_TRUE(filled.contains(QStringLiteral("<t>ab\tc\r\nd</t>"))) << filled.toStdString();
}

// Rows before and after stay as they are; a written row keeps its
// attributes and the cells right of the written ones.
TEST(TcSheetFiller, MergesWithTheRowsTheSheetHas)
{
    // The input has row 1, row 3 holding A3 and C3, an empty row 4 with a custom height, and row
    // 5. There is a line break between rows 1 and 3.
    const QString xml = QStringLiteral("<worksheet %1><dimension ref=\"A1:C5\"/><sheetData>"
                                       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>\n"
                                       "<row r=\"3\" ht=\"20\" customHeight=\"1\"><c r=\"A3\" s=\"1\"><v>9</v></c>"
                                       "<c r=\"C3\" s=\"2\"><v>5</v></c></row>"
                                       "<row r=\"4\" ht=\"30\" customHeight=\"1\"/>"
                                       "<row r=\"5\"><c r=\"B5\"><v>7</v></c></row>"
                                       "</sheetData></worksheet>")
                            .arg(kNs);
    EXPECT_EQ(
        Fill(xml, 3, {{Cell{" x"}}, {Cell{"y"}, Cell{"2.5", true}}}),
        QStringLiteral("<worksheet %1><dimension ref=\"A1:C5\"/><sheetData>"
                       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                       "<row r=\"3\" ht=\"20\" customHeight=\"1\"><c r=\"A3\" t=\"inlineStr\"><is>"
                       "<t xml:space=\"preserve\"> x</t></is></c><c r=\"C3\" s=\"2\"><v>5</v></c></row>"
                       "<row r=\"4\" ht=\"30\" customHeight=\"1\"><c r=\"A4\" t=\"inlineStr\"><is><t>y</t></is></c>"
                       "<c r=\"B4\"><v>2.5</v></c></row>"
                       "<row r=\"5\"><c r=\"B5\"><v>7</v></c></row>"
                       "</sheetData></worksheet>")
            .arg(kNs));
}

TEST(TcSheetFiller, RowsAfterTheLastOneAreAppendedAndTheDimensionWidened)
{
    const QString xml = QStringLiteral(
                            "<worksheet %1><dimension ref=\"B2:C2\"/><sheetData><row r=\"2\"><c r=\"B2\"/></row>"
                            "</sheetData></worksheet>")
                            .arg(kNs);
    // The rows go after the last existing row 2, and no rows 3 to 5 are created. The dimension
    // B2:C2 widens to A2:C7: column A is now the leftmost and row 7 the last.
    EXPECT_EQ(Fill(xml, 6, {{Cell{"1", true}}, {Cell{"2", true}}}),
              QStringLiteral("<worksheet %1><dimension ref=\"A2:C7\"/><sheetData><row r=\"2\"><c r=\"B2\"/></row>"
                             "<row r=\"6\"><c r=\"A6\"><v>1</v></c></row><row r=\"7\"><c r=\"A7\"><v>2</v></c></row>"
                             "</sheetData></worksheet>")
                  .arg(kNs));
}

TEST(TcSheetFiller, NoRowsLeavesTheSheetAsItWas)
{
    const QString xml = QStringLiteral(
                            "<worksheet %1><dimension ref=\"A1\"/><sheetData>\n  <row r=\"1\"/>\n</sheetData>"
                            "</worksheet>")
                            .arg(kNs);
    // With no rows the input comes back byte for byte, including the whitespace inside sheetData.
    EXPECT_EQ(Fill(xml, 6, {}), xml);
}

TEST(TcSheetFiller, BrokenOrForeignXmlIsAnError)
{
    // One sheet is not well-formed and the other has no sheetData to write into.
    for (const QString& xml :
         {QStringLiteral("<worksheet><sheetData><row></sheetData>"), QStringLiteral("<worksheet/>")})
        EXPECT_THROW(Fill(xml, 6, {{Cell{"1"}}}), TcError) << xml.toStdString();
}

TEST(TcSheetFiller, ColumnNamesAndNumbers)
{
    // Column names count in letters with no zero digit, so 26 is "Z" and 27 is "AA", and 702 is
    // "ZZ" and 703 is "AAA". 16384, "XFD", is the last column of a sheet.
    const std::pair<int, const char*> cases[] = {{1, "A"},   {6, "F"},    {26, "Z"},    {27, "AA"},    {52, "AZ"},
                                                 {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
    for (const auto& [number, name] : cases) {
        EXPECT_EQ(TcSheetFiller::ColumnName(number), QString::fromLatin1(name));
        // ColumnNumber reads a whole cell reference and takes only its letters.
        EXPECT_EQ(TcSheetFiller::ColumnNumber(QString::fromLatin1(name) + QStringLiteral("12")), number);
    }
}

// A cell with a format refers to it by its index, before its type.
TEST(TcSheetFiller, CellFormatIsWrittenAsTheStyleIndex)
{
    const QString xml = QStringLiteral("<worksheet><sheetData/></worksheet>");
    // The s attribute comes before t. Style 0 is still written, because it is a real index; only a
    // cell built without a style leaves s out.
    EXPECT_EQ(Fill(xml, 1, {{Cell{"12.50", true, 3}, Cell{"a", false, 0}, Cell{"7", true}}}),
              QStringLiteral("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" s=\"3\"><v>12.50</v></c><c r=\"B1\" "
                             "s=\"0\" t=\"inlineStr\"><is><t>a</t></is></c><c r=\"C1\"><v>7</v></c></row></sheetData>"
                             "</worksheet>"));
}
