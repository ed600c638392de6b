/*
 * Tests TcXlsxStyles::AddNumberFormat, which appends one cell format using the built-in number
 * format 2 to the cellXfs of a styles part, in place. It returns the new format's index, the count
 * of cell formats before it, and throws TcError when there are no cell formats to add to.
 */
#include "reports/kbk/TcXlsxStyles.h"

#include "base/TcError.h"

#include <gtest/gtest.h>

namespace {
// This is the expected xf without its opening "<" and prefix. Each case puts "<" in front, and an
// "x:" prefix for the prefixed sheet.
const char* const kXf =
    "xf numFmtId=\"2\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
}

// The new format goes last into the cell formats, which count it; the cell
// style formats before them and everything else stay as they were.
TEST(TcXlsxStyles, AppendsTheFormatToTheCellFormats)
{
    const struct
    {
        const char* styles;
        int index;
        const char* expected;
    } cases[] = {
        {"<styleSheet><cellStyleXfs count=\"1\"><xf numFmtId=\"0\"/></cellStyleXfs><cellXfs count=\"2\"><xf "
         "numFmtId=\"0\"/><xf numFmtId=\"0\" fontId=\"1\"></xf></cellXfs><cellStyles/></styleSheet>",
         2,
         "<styleSheet><cellStyleXfs count=\"1\"><xf numFmtId=\"0\"/></cellStyleXfs><cellXfs count=\"3\"><xf "
         "numFmtId=\"0\"/><xf numFmtId=\"0\" fontId=\"1\"></xf><%1</cellXfs><cellStyles/></styleSheet>"},
        {"<x:styleSheet><x:cellXfs><x:xf numFmtId=\"0\"/></x:cellXfs></x:styleSheet>", 1,
         "<x:styleSheet><x:cellXfs><x:xf numFmtId=\"0\"/><%1</x:cellXfs></x:styleSheet>"},
    };
    for (const auto& c : cases) {
        QByteArray styles(c.styles);
        // The returned index is the number of xf entries cellXfs held before. The count attribute
        // is raised from 2 to 3 where present and left absent where it was absent.
        EXPECT_EQ(TcXlsxStyles::AddNumberFormat(styles, TcXlsxStyles::kTwoDecimals), c.index) << c.styles;
        // The new element takes the same prefix as the surrounding styles part.
        const QString prefix = QString::fromLatin1(c.expected).contains(QLatin1String("<x:")) ? "x:" : "";
        EXPECT_EQ(QString::fromUtf8(styles), QString::fromLatin1(c.expected).arg(prefix + QLatin1String(kXf)))
            << c.styles;
    }
}

TEST(TcXlsxStyles, StylesWithoutCellFormatsAreAnError)
{
    // A part with only cellStyleXfs, an empty cellXfs with count 0, and a truncated part are all
    // rejected.
    for (const char* styles : {"<styleSheet><cellStyleXfs count=\"1\"><xf/></cellStyleXfs></styleSheet>",
                               "<styleSheet><cellXfs count=\"0\"/></styleSheet>", "<styleSheet><cellXfs>"}) {
        QByteArray part(styles);
        EXPECT_THROW(TcXlsxStyles::AddNumberFormat(part, TcXlsxStyles::kTwoDecimals), TcError) << styles;
    }
}
