/*
 * Tests the export that fills the KBK workbook template with one row per OKTMO section of a
 * quarter, starting at row 6. The anonymous-namespace helpers read the written .xlsx back through
 * ReadZipPart and parse its parts with QXmlStreamReader. SharedStrings supplies the strings that
 * Cells resolves, CellFormats maps style indices to number formats, and Attributes and Between
 * pull raw pieces out for comparison with the template. The KbkExport fixture points the template
 * lookup at its folders in SetUp and clears it and the default locale in TearDown, so each test
 * runs between the two. The last test compares the rows written for the federal report's
 * correction quarter with a hand-written golden file.
 */
#include "reports/kbk/TKBKExcelExport.h"

#include "base/TcError.h"
#include "calc/recount/TcRecount.h"
#include "reports/PortalQuarter.h"
#include "reports/ZipPart.h"
#include "support/LocaleScope.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QMap>
#include <QXmlStreamReader>

#include <zip.h>

namespace {
// The template is a zip (an .xlsx without its extension) that the build places under the binary
// folder; every comparison with "the template" reads from here.
const QString kTemplateSource = QStringLiteral(TUNDRAVIS_BIN_DIR "/templates/КБК");
const QString kSheet = QStringLiteral("xl/worksheets/sheet1.xml");

// The values of the cells of a worksheet by reference ("B6"), shared strings
// resolved; a number is prefixed with "#".
QMap<QString, QString> Cells(const QByteArray& sheet, const QStringList& shared)
{
    // Maps each cell reference to its value. A cell without a <v> or inline <t> is left out, so
    // the map holds only cells that carry a value.
    QMap<QString, QString> cells;
    QXmlStreamReader reader(sheet);
    // Carried from the last <c> start tag to the <v> or <t> inside it, because the value element
    // comes after the attributes have been read.
    QString reference, type;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        // name() is the local name, so prefixed sheets such as "x:c" match as well.
        if (reader.name() == QLatin1String("c")) {
            reference = reader.attributes().value(QStringLiteral("r")).toString();
            type = reader.attributes().value(QStringLiteral("t")).toString();
        } else if (reader.name() == QLatin1String("v")) {
            const QString v = reader.readElementText();
            // For example, <c r="B6" t="s"><v>3</v></c> becomes shared[3], and <c
            // r="C6"><v>1234.50</v></c> becomes "#1234.50". The "#" keeps the number 1 apart from
            // the text "1". An index past the list gives an empty string.
            cells[reference] = type == QLatin1String("s") ? shared.value(v.toInt()) : QLatin1Char('#') + v;
        } else if (reader.name() == QLatin1String("t") && type == QLatin1String("inlineStr")) {
            cells[reference] = reader.readElementText();
        }
    }
    return cells;
}

// Collects every <t> of the shared strings part in document order, so list position i is read as
// shared-string index i.
QStringList SharedStrings(const QByteArray& part)
{
    QStringList strings;
    QXmlStreamReader reader(part);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("t"))
            strings << reader.readElementText();
    }
    return strings;
}

// Values of one attribute of every element of a name, in document order.
QStringList Attributes(const QByteArray& xml, const QString& element, const QString& attribute)
{
    QStringList values;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == element)
            values << reader.attributes().value(attribute).toString();
    }
    return values;
}

// The number format of each cell format (cellXfs) of a styles part, by index.
QStringList CellFormats(const QByteArray& styles)
{
    // Position i in the result is the numFmtId of the cellXfs entry that a cell's s="i" refers to.
    QStringList formats;
    QXmlStreamReader reader(styles);
    bool inCellFormats = false;
    while (!reader.atEnd()) {
        reader.readNext();
        // This matches both the start and the end tag of cellXfs, so the flag is on only inside
        // it. The xf elements of cellStyleXfs are therefore skipped.
        if (reader.name() == QLatin1String("cellXfs"))
            inCellFormats = reader.isStartElement();
        else if (inCellFormats && reader.isStartElement() && reader.name() == QLatin1String("xf"))
            formats << reader.attributes().value(QStringLiteral("numFmtId")).toString();
    }
    return formats;
}

// Returns the bytes from the first `from`, itself included, up to the first `to` after it,
// excluded. A missing `from` gives a null string, so two sheets both lacking it compare equal.
QString Between(const QByteArray& xml, const char* from, const char* to)
{
    const qsizetype start = xml.indexOf(from);
    return start < 0 ? QString() : QString::fromUtf8(xml.mid(start, xml.indexOf(to, start) - start));
}
}

class KbkExport : public PortalFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the template folders and the test data depend on it.
        PortalFixture::SetUp();
        // The export cannot run without the built template, so the test stops here rather than
        // failing later with a misleading error.
        ASSERT_TRUE(QFile::exists(kTemplateSource)) << "the build makes the template";
        // The "cwd" folder is searched first but holds no template unless a test copies one there,
        // so lookups fall through to the binary folder.
        TKBKExcelExport::SetTemplateFolders({Path(QStringLiteral("cwd")), QStringLiteral(TUNDRAVIS_BIN_DIR)});
    }

    void TearDown() override
    {
        // The folder list and the default locale are static state. They are reset so that later
        // tests, including the correction-quarter test, start from the defaults.
        TKBKExcelExport::SetTemplateFolders({});
        QLocale::setDefault(QLocale::c());
        PortalFixture::TearDown();
    }

    // Quarter 3 of 2016 with three OKTMO sections; the third has no amounts.
    int ThreeSections()
    {
        // Section "71703000" gets no amounts, and its row is expected to show 0.00 in all four
        // columns.
        const Node quarter = Quarter(Year(Org("org"), 2016), 3, 0);
        SetAmounts(Section(quarter, "71701000", "0, 0, 0").object, "1234.5, 0.125, 1000000, 2.004");
        SetAmounts(Section(quarter, "71702000", "0, 0, 0").object, "0, 17.3, 0.005, 99.999");
        Section(quarter, "71703000", "0, 0, 0");
        return quarter.quarter;
    }

    static void SetAmounts(int section, const QString& amounts)
    {
        // The split is on ", " exactly, so exactly four values must be given. They are put into
        // the SQL text as they stand, so they must be numeric literals with a dot.
        const QStringList values = amounts.split(QStringLiteral(", "));
        TcDbHelper::Exec(QStringLiteral("update [object] set [kbk1] = %1, [kbk2] = %2, [kbk3] = %3, [kbk4] = %4 "
                                        "where [id_object] = %5")
                             .arg(values[0], values[1], values[2], values[3], Num(section)));
    }

    static QString Output()
    {
        // The file name is fixed for the organisation these fixtures create. Both the writes and
        // the reads use this one path.
        return TXMLExport::QuarterFolder(2016, 3) + QStringLiteral("КБК 7203000001-720301001.xlsx");
    }
};

// The amounts are numbers, whatever the user's locale, in a cell format
// whose number format is the built-in "0.00": the readers sum them.
TEST_F(KbkExport, FillsRowsFromSixAsNumbersAndKeepsTheTemplate)
{
    // The test runs once under a Russian locale and once under C. The Russian locale uses a comma
    // decimal separator, yet both runs must write the same dotted numbers.
    const QString kStyles = QStringLiteral("xl/styles.xml");
    const int quarter = ThreeSections();
    // The template parts are read once. The template's shared strings also decode the output,
    // which is valid because the shared-strings part is checked to be unchanged.
    const QByteArray templateSheet = ReadZipPart(kTemplateSource, kSheet);
    const QStringList shared = SharedStrings(ReadZipPart(kTemplateSource, QStringLiteral("xl/sharedStrings.xml")));
    const QStringList templateFormats = CellFormats(ReadZipPart(kTemplateSource, kStyles));
    for (const QLocale& locale : {QLocale(QLocale::Russian, QLocale::Russia), QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        // Each pass writes the same Output(), so the second pass overwrites the first.
        TKBKExcelExport(quarter).Write();
        ASSERT_TRUE(QFile::exists(Output()));
        // The writer must leave no temporary file next to the result.
        EXPECT_FALSE(QFile::exists(Output() + QStringLiteral(".tmp")));

        const QByteArray sheet = ReadZipPart(Output(), kSheet);
        QMap<QString, QString> expected = Cells(templateSheet, shared);
        // Amounts are rounded to two places, with halves going up. For example, 0.125 gives 0.13,
        // 0.005 gives 0.01, 2.004 gives 2.00 and 99.999 gives 100.00. Row numbers in column A are
        // numbers, and OKTMO codes in column B are text.
        const QMap<QString, QString> rows{
            {"A6", "#1"},    {"B6", "71701000"}, {"C6", "#1234.50"}, {"D6", "#0.13"},    {"E6", "#1000000.00"},
            {"F6", "#2.00"}, {"A7", "#2"},       {"B7", "71702000"}, {"C7", "#0.00"},    {"D7", "#17.30"},
            {"E7", "#0.01"}, {"F7", "#100.00"},  {"A8", "#3"},       {"B8", "71703000"}, {"C8", "#0.00"},
            {"D8", "#0.00"}, {"E8", "#0.00"},    {"F8", "#0.00"}};
        // insert() replaces any template cell with the same reference. Map equality then also
        // proves that no other cell was added or changed.
        expected.insert(rows);
        EXPECT_EQ(Cells(sheet, shared), expected);

        const QStringList formats = CellFormats(ReadZipPart(Output(), kStyles));
        // Exactly one cell format, with numFmtId 2, is appended after the template's formats. All
        // existing indices keep their meaning.
        EXPECT_EQ(formats, templateFormats + QStringList{"2"});
        const QStringList styles = Attributes(sheet, "c", "s");
        const QStringList references = Attributes(sheet, "c", "r");
        for (qsizetype i = 0; i < references.size(); ++i) {
            // This matches C6 to F9 by a two-character reference, which covers the amount rows 6
            // to 8. An s value that is missing or out of range does not yield "2", so an amount
            // cell without the new format fails.
            const bool amount = references[i].size() == 2 && references[i][0] >= QLatin1Char('C')
                                && references[i][0] <= QLatin1Char('F') && references[i][1] >= QLatin1Char('6');
            if (amount) {
                EXPECT_EQ(formats.value(styles[i].toInt(), "none"), "2") << references[i].toStdString();
            } else if (references[i] == QLatin1String("A6")) {
                // The row number in A6 is written without a style index.
                EXPECT_TRUE(styles[i].isEmpty());
            }
        }
        EXPECT_EQ(Attributes(sheet, "mergeCell", "ref"), QStringList({"A2:F2", "A4:A5", "B4:B5"}));
        // The used range grows from the template's header down to row 8.
        EXPECT_EQ(Attributes(sheet, "dimension", "ref"), QStringList{"A2:F8"});
        EXPECT_EQ(Between(sheet, "<cols>", "</cols>"), Between(templateSheet, "<cols>", "</cols>"));
        // Everything in sheetData before row 6 must equal the template's entire sheetData content
        // byte for byte. This shows the header rows are copied untouched and the new rows follow
        // them.
        EXPECT_EQ(Between(sheet, "<sheetData>", "<row r=\"6\""), Between(templateSheet, "<sheetData>", "</sheetData>"));
        EXPECT_EQ(ReadZipPart(Output(), QStringLiteral("xl/sharedStrings.xml")),
                  ReadZipPart(kTemplateSource, QStringLiteral("xl/sharedStrings.xml")));
    }
}

// The layout the workbook inherits from the template.
TEST_F(KbkExport, TemplateHasTheHeadersWidthsAndHeights)
{
    // Only the template is read here; nothing is exported.
    const QByteArray sheet = ReadZipPart(kTemplateSource, kSheet);
    const QMap<QString, QString> cells = Cells(
        sheet, SharedStrings(ReadZipPart(kTemplateSource, QStringLiteral("xl/sharedStrings.xml"))));
    EXPECT_EQ(cells.value("A2"), "Разбивка по КБК");
    EXPECT_EQ(cells.value("A4"), "№ п/п");
    EXPECT_EQ(cells.value("B4"), "ОКТМО");
    EXPECT_EQ(cells.value("C4"), "Плата за выбросы загрязняющих веществ в атмосферный воздух стационарными объектами");
    EXPECT_EQ(cells.value("D4"), "Плата за выбросы загрязняющих веществ в атмосферный воздух передвижными объектами");
    EXPECT_EQ(cells.value("E4"), "Плата за сбросы загрязняющих веществ в водные объекты");
    EXPECT_EQ(cells.value("F4"), "Плата за размещение отходов производства и потребления");
    for (const auto& [cell, code] : {std::pair{"C5", "01010"}, {"D5", "01020"}, {"E5", "01030"}, {"F5", "01040"}})
        EXPECT_EQ(cells.value(cell), QStringLiteral("КБК 048 1 12 %1 01 6000 120").arg(code));
    EXPECT_EQ(Attributes(sheet, "mergeCell", "ref"), QStringList({"A2:F2", "A4:A5", "B4:B5"}));
    EXPECT_EQ(Attributes(ReadZipPart(kTemplateSource, QStringLiteral("xl/workbook.xml")), "sheet", "name"),
              QStringList{"Лист1"});
    EXPECT_EQ(Attributes(sheet, "sheetFormatPr", "defaultRowHeight"), QStringList{"12.95"});
    // Attributes also records an empty value for rows without ht, so index 1 is the second <row>
    // of the sheet.
    EXPECT_EQ(Attributes(sheet, "row", "ht").value(1), "36.95");
    // Widths as stored: the character width plus the cell padding; below one
    // character the padding shrinks.
    EXPECT_EQ(Attributes(sheet, "col", "min"), QStringList({"1", "2", "3", "7"}));
    // The ranges are A, B, C to F, and G up to column 16384, the last column of a sheet.
    EXPECT_EQ(Attributes(sheet, "col", "max"), QStringList({"1", "2", "6", "16384"}));
    const QStringList widths = Attributes(sheet, "col", "width");
    // For example, a width of 5.14 characters is stored as about 5.85.
    const double expected[] = {5.14, 43.57, 26};
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(widths.value(i).toDouble(), expected[i] + 0.71, 0.01) << i;
    EXPECT_GT(widths.value(3).toDouble(), 0.71);
    EXPECT_LT(widths.value(3).toDouble(), 1.42);
}

TEST_F(KbkExport, SecondExportReplacesTheWorkbookAndHandsItToTheOpener)
{
    // The first write creates the workbook; the second must replace it.
    const int quarter = ThreeSections();
    TKBKExcelExport(quarter).Write();
    // The change goes straight into the database, so "#7.00" in C6 can only come from the second
    // write.
    TcDbHelper::Exec(QStringLiteral("update [object] set [kbk1] = 7 where [oktmo] = \"71701000\""));
    QStringList opened;
    // The second constructor argument receives the path of the written workbook; the first write
    // passed none.
    TKBKExcelExport(quarter, [&opened](const QString& path) { opened << path; }).Write();
    EXPECT_EQ(opened, QStringList{Output()});
    // C6 is a number, so no shared strings are needed to read it.
    const QMap<QString, QString> cells = Cells(ReadZipPart(Output(), kSheet), {});
    EXPECT_EQ(cells.value("C6"), "#7.00");
    // Replacing the file leaves no backup or temporary file beside it.
    EXPECT_EQ(QDir(TXMLExport::QuarterFolder(2016, 3)).entryList(QDir::Files),
              QStringList{QFileInfo(Output()).fileName()});
}

TEST_F(KbkExport, MissingTemplateNamesEveryPlaceLookedAt)
{
    // Neither folder holds a template.
    TKBKExcelExport::SetTemplateFolders({Path(QStringLiteral("here")), Path(QStringLiteral("there"))});
    TKBKExcelExport exporter(ThreeSections());
    // Each searched path is listed in folder order and joined by ", ".
    const QString expected = QStringLiteral("Не найден шаблон отчета «templates/КБК». Файл отсутствует: ")
                             + Path(QStringLiteral("here")) + QStringLiteral("/templates/КБК, ")
                             + Path(QStringLiteral("there")) + QStringLiteral("/templates/КБК");
    try {
        // Write reports the failure by throwing a TcError.
        exporter.Write();
        ADD_FAILURE() << "no error";
    } catch (const TcError& e) {
        EXPECT_EQ(e.Message(), expected);
    }
    // The exporters' common entry logs the error instead.
    exporter.Perform();
    // Perform catches the same error and keeps its message in LastError.
    EXPECT_EQ(exporter.LastError(), expected);
    // A failed export writes nothing into the quarter folder.
    EXPECT_TRUE(QDir(TXMLExport::QuarterFolder(2016, 3)).isEmpty());
}

// The working directory comes before the executable's folder.
TEST_F(KbkExport, TemplateIsLookedForInTheWorkingDirectoryFirst)
{
    const QString folder = Path(QStringLiteral("cwd"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/templates")));
    // The templates folder exists but holds no file yet, so the binary folder's copy is found.
    EXPECT_EQ(TKBKExcelExport::TemplatePath(), kTemplateSource);
    ASSERT_TRUE(QFile::copy(kTemplateSource, folder + QStringLiteral("/templates/КБК")));
    // Once a copy exists there, the first folder in the list wins.
    EXPECT_EQ(TKBKExcelExport::TemplatePath(), folder + QStringLiteral("/templates/КБК"));

    // With no folders set, the lookup depends on the process's current directory, which is
    // switched to the folder and restored before any check.
    TKBKExcelExport::SetTemplateFolders({});
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder));
    const QString found = TKBKExcelExport::TemplatePath();
    QDir::setCurrent(previous);
    EXPECT_EQ(QFileInfo(found).canonicalFilePath(),
              QFileInfo(folder + QStringLiteral("/templates/КБК")).canonicalFilePath());
}

// The template resource the database upgrade unpacks holds the same
// workbook under the name the export looks for.
TEST(KbkTemplateResource, HoldsTheTemplateAsItsOnlyEntry)
{
    // libzip opens files by path, so the compiled-in resource is first copied to a temporary file.
    // The process id keeps parallel runs from sharing that file.
    QFile resource(QStringLiteral(":/tpls"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QString unpacked = QDir::temp().filePath(
        QStringLiteral("tundravis-tpls-%1.zip").arg(QCoreApplication::applicationPid()));
    QFile copy(unpacked);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write(resource.readAll());
    copy.close();

    zip_t* archive = zip_open(QFile::encodeName(unpacked).constData(), ZIP_RDONLY, nullptr);
    ASSERT_NE(archive, nullptr);
    // The archive must hold exactly one entry.
    EXPECT_EQ(zip_get_num_entries(archive, 0), 1);
    // The stored name is decoded by libzip and compared with the UTF-8 bytes of the literal.
    EXPECT_STREQ(zip_get_name(archive, 0, ZIP_FL_ENC_GUESS), "КБК");
    zip_close(archive);

    QFile source(kTemplateSource);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // The unpacked entry must equal the template file byte for byte.
    EXPECT_EQ(ReadZipPart(unpacked, QStringLiteral("КБК")), source.readAll());
    QFile::remove(unpacked);
}

// The quarter of the federal report's expected file: the rows of the
// workbook carry the four budget-code totals of its two OKTMO sections, as
// that file states them (air 031-033, transport 034, water 035-037, waste
// 038-039), written by hand into golden/kbk-correction-rows.xml.
class KbkCorrectionQuarter : public PortalQuarter
{
};

TEST_F(KbkCorrectionQuarter, RowsMatchTheExpectedSheetXml)
{
    // The Russian locale is restored when the test ends.
    const LocaleScope locale(LocaleScope::Russian());
    TKBKExcelExport::SetTemplateFolders({QStringLiteral(TUNDRAVIS_BIN_DIR)});
    const int quarter = CorrectionQuarter();
    // This runs on the quarter before the export, so the written rows come from the quarter as it
    // stands after the call.
    TcRecount::QuarterSections(quarter);
    TKBKExcelExport(quarter).Write();
    // The folders are cleared at once, because this fixture's teardown does not clear them.
    TKBKExcelExport::SetTemplateFolders({});

    QFile golden(QStringLiteral(TUNDRAVIS_SOURCE_DIR "/tests/reports/golden/kbk-correction-rows.xml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray sheet = ReadZipPart(
        TXMLExport::QuarterFolder(2016, 3) + QStringLiteral("КБК 7203000001-720301001.xlsx"), kSheet);
    // Everything from row 6 to the end of sheetData must match the golden text exactly, header
    // rows excluded.
    EXPECT_EQ(Between(sheet, "<row r=\"6\"", "</sheetData>"), QString::fromUtf8(golden.readAll()));
}
