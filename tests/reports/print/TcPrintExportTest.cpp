/*
 * Exports a quarter's payment calculation to a workbook and reads the file back with XlsxReadBack
 * to check each sheet's cells, number formats, formulas, merges and page setup. Most tests build
 * or edit data through the PortalQuarter fixture, call Export and then inspect sheets by name.
 * Export runs a TcPrintExport, asserts that it reported no error and targeted the fixed Output
 * path, and reads that path. Expected budget-code sums come from Stored, so the totals checks
 * follow the database rather than fixed numbers. TearDown drops the OKATO setting that one test
 * turns on, and FileSizeLimit makes writes fail part-way for the cut-file test.
 */
#include "reports/print/TcPrintExport.h"

#include "reports/PortalQuarter.h"
#include "reports/print/XlsxReadBack.h"
#include "storage/TcLocalConfig.h"
#include "support/CLibraryLocale.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <csignal>
#include <sys/resource.h>

namespace {
using Cell = XlsxReadBack::Cell;
using Sheet = XlsxReadBack::Sheet;

// The fixture organisation's name, with quotes, an ampersand and angle brackets: the title sheet
// must show it exactly as stored, and the page header must show it with the ampersand doubled.
const QString kOrgName = QStringLiteral("ООО \"Тундра & Ко\" <Север>");

// A limit on the size of every file the process writes, as `ulimit -f`
// sets it, with SIGXFSZ ignored: a write past it fails with EFBIG, as on a
// full disk.
class FileSizeLimit
{
public:
    // The saved limit and the previous handler are both restored by the destructor, so the limit
    // holds only for the object's scope.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Without ignoring SIGXFSZ, the first write past the limit would kill the test process
        // instead of failing with EFBIG.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes; keeping the saved hard maximum lets the destructor raise
        // the soft limit back.
        const rlimit limit{bytes, m_saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit before the handler, so no write after the signal comes back can still hit
    // the lowered limit.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // Copying is deleted so the saved state is restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which is why the cut-file test first asserts
    // the baseline is not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ExpectText(const Sheet& sheet, const QString& reference, const QString& text)
{
    // QMap::value gives a default Cell for a reference the sheet lacks, so an absent cell passes
    // as empty text; the tests rely on this for blank cells such as J8 and A5.
    const Cell cell = sheet.cells.value(reference);
    EXPECT_FALSE(cell.isNumber) << sheet.name.toStdString() << "!" << reference.toStdString();
    EXPECT_EQ(cell.text, text) << sheet.name.toStdString() << "!" << reference.toStdString();
}

// The formula defaults to empty, so a call without one also asserts that the cell holds a plain
// value and not a formula.
void ExpectNumber(const Sheet& sheet, const QString& reference, double value, const QString& format,
                  const QString& formula = QString())
{
    const Cell cell = sheet.cells.value(reference);
    const std::string where = sheet.name.toStdString() + "!" + reference.toStdString();
    // The message shows the cell's text, which helps when a number was written as a string.
    EXPECT_TRUE(cell.isNumber) << where << " holds \"" << cell.text.toStdString() << "\"";
    EXPECT_DOUBLE_EQ(cell.number, value) << where;
    EXPECT_EQ(cell.format, format) << where;
    EXPECT_EQ(cell.formula, formula) << where;
}
}

class PrintExport : public PortalQuarter
{
protected:
    // The setting is removed before the base TearDown so it cannot leak into the next test,
    // whichever test set it.
    void TearDown() override
    {
        TcLocalConfig::Remove(QStringLiteral("enable_excel_okato"));
        PortalQuarter::TearDown();
    }

    static QString Output()
    {
        // Every export in these tests is of the same organisation's third quarter of 2016, so one
        // fixed file name serves them all.
        return TXMLExport::QuarterFolder(2016, 3) + QStringLiteral("Расчет 7203000001-720301001-2016-3 кв.xlsx");
    }

    static XlsxReadBack Export(int quarter)
    {
        TcPrintExport exporter(quarter);
        exporter.Perform();
        // These are non-fatal checks, so the workbook is still read back and later checks report
        // their own failures.
        EXPECT_EQ(exporter.LastError(), QString());
        EXPECT_EQ(exporter.GetTargetPath(), Output());
        return XlsxReadBack(Output());
    }

    // Reads one column of the object row for an OKTMO code; the code is spliced into the SQL, so
    // it must contain no double quote.
    static double Stored(const QString& column, const QString& oktmo)
    {
        return TcDbHelper::ScalarDouble(
            column, QStringLiteral("select [%1] from [object] where [oktmo] = \"%2\"").arg(column, oktmo));
    }
};

TEST_F(PrintExport, HasATitleASheetPerSectionAndPerKind)
{
    const XlsxReadBack book = Export(CorrectionQuarter());
    EXPECT_EQ(book.SheetNames(), (QStringList{"Титульный лист", "ОКТМО 71701000", "ОКТМО 71702000", "Раздел 1",
                                              "Раздел 2", "Раздел 3", "Раздел 4"}));
    // Only the workbook may be in the quarter folder, so the export must leave no temporary file
    // beside it.
    EXPECT_EQ(QDir(TXMLExport::QuarterFolder(2016, 3)).entryList(QDir::Files),
              QStringList{QFileInfo(Output()).fileName()});
}

TEST_F(PrintExport, TitleSheetHoldsTheCardThePeriodAndTheSignatories)
{
    const XlsxReadBack book = Export(CorrectionQuarter());
    const Sheet& title = *book.Find("Титульный лист");
    // One entry per row from row 3 down; a null label marks a blank row, so the period lands on
    // row 11, the calculation kind on row 12 and the signatories on rows 14 to 17, the rows other
    // tests check directly.
    const struct
    {
        const char* label;
        QString value;
    } rows[] = {
        {"Наименование:", kOrgName},
        {"ИНН:", "7203000001"},
        {"КПП:", "720301001"},
        {"Адрес:", "625000, Тюменская обл., г. Тюмень, ул. Республики, д. 1"},
        {"Код по ОКТМО:", "71701000"},
        {"Территориальный орган:", "Управление Росприроднадзора по Тестовой области"},
        {"Тип:", "Организация"},
        {nullptr, {}},
        {"Отчетный период:", "3 квартал 2016 г."},
        {"Вид расчета:", "Корректирующий, номер корректировки 2"},
        {nullptr, {}},
        {"Руководитель организации:", "Сидоров Петр Петрович"},
        {"Дата подписи:", "14.10.2016"},
        {"Главный бухгалтер:", "Козлова Анна Олеговна"},
        {"Дата подписи:", ""},
    };
    ExpectText(title, "A1", "Расчет платы за негативное воздействие на окружающую среду");
    EXPECT_EQ(title.merges, QStringList{"A1:B1"});
    // The row advances for blank entries too, keeping the later labels on their fixed rows.
    int row = 3;
    for (const auto& r : rows) {
        if (r.label) {
            ExpectText(title, "A" + QString::number(row), QString::fromUtf8(r.label));
            ExpectText(title, "B" + QString::number(row), r.value);
        }
        ++row;
    }
}

TEST_F(PrintExport, SectionSheetShowsTheDeclarationLinesAndTheBudgetCodes)
{
    const XlsxReadBack book = Export(CorrectionQuarter());
    const Sheet& s1 = *book.Find("ОКТМО 71701000");
    ExpectText(s1, "A1", "Код по ОКТМО: 71701000");
    ExpectText(s1, "A2", "Показатель");
    ExpectText(s1, "B2", "Код строки");
    ExpectText(s1, "C2", "Значения показателей");
    ExpectText(s1, "A3", "Код бюджетной классификации");
    ExpectText(s1, "B3", "010");
    ExpectText(s1, "C3", "04811201010016000120");
    ExpectText(s1, "A4", "Код по ОКТМО:");
    ExpectText(s1, "B4", "020");
    ExpectText(s1, "C4", "71701000");
    ExpectText(s1, "A5", "Код по ОКАТО:");
    ExpectText(s1, "A7",
               "Сумма платежа, исчисленная без учета льгот и зачетов всего\n(030 = 031 + 032 + 033 + 034 + "
               "035 + 036 + 037 + 038 + 039)");
    ExpectText(s1, "A8", "в том числе:");
    // Lines 030 to 070 from row 7 on; the row after 030 says "в том числе:".
    const struct
    {
        int row;
        const char* code;
        double value;
    } lines[] = {{7, "030", 33668.02}, {9, "031", 822.83},   {10, "032", 1645.61}, {11, "033", 4114.03},
                 {12, "034", 38.45},   {13, "035", 1120.5},  {14, "036", 689.12},  {15, "037", 3015.55},
                 {16, "038", 8421.13}, {17, "039", 13800.8}, {18, "040", 3667.52}, {19, "050", 0},
                 {20, "060", 0},       {21, "070", 30000.5}};
    // Row 8 holds only the "в том числе:" label, so the numbered lines skip it; the values also
    // satisfy 070 = 030 − 040 − 050 − 060, 33668.02 − 3667.52 = 30000.5.
    for (const auto& line : lines) {
        ExpectText(s1, "B" + QString::number(line.row), QString::fromUtf8(line.code));
        ExpectNumber(s1, "C" + QString::number(line.row), line.value, "0.00");
    }
    // The labels of the payment lines as the form words them: emissions to
    // air, discharges to water, placement of waste.
    const char* labels[] = {
        "плата за выбросы от стационарного объекта в пределах ПДВ",
        "плата за выбросы от стационарного объекта в пределах ВСВ",
        "плата за сверхлимитные выбросы от стационарного объекта",
        "плата за выбросы от передвижного объекта",
        "плата за сбросы загрязняющих веществ в пределах ПДС",
        "плата за сбросы загрязняющих веществ в пределах ВСС",
        "плата за сверхлимитные сбросы загрязняющих веществ",
        "плата за размещение отходов в пределах установленных лимитов",
        "плата за сверхлимитное размещение отходов",
    };
    for (int i = 0; i < 9; ++i)
        ExpectText(s1, "A" + QString::number(9 + i), QString::fromUtf8(labels[i]));
    ExpectText(s1, "A23", "Классификация доходов бюджетов");
    ExpectText(s1, "A24", "Наименование");
    ExpectText(s1, "B24", "Код");
    const char* names[] = {
        "Плата за выбросы загрязняющих веществ в атмосферный воздух стационарными объектами",
        "Плата за выбросы загрязняющих веществ в атмосферный воздух передвижными объектами",
        "Плата за сбросы загрязняющих веществ в водные объекты",
        "Плата за размещение отходов производства и потребления",
    };
    const char* codes[] = {"048 1 12 01010 01 6000 120", "048 1 12 01020 01 6000 120", "048 1 12 01030 01 6000 120",
                           "048 1 12 01040 01 6000 120"};
    for (int i = 0; i < 4; ++i) {
        ExpectText(s1, "A" + QString::number(25 + i), QString::fromUtf8(names[i]));
        ExpectText(s1, "B" + QString::number(25 + i), QString::fromUtf8(codes[i]));
        // The budget-code sums must equal the kbk1 to kbk4 columns stored for the section, so the
        // expected values follow the fixture data.
        ExpectNumber(s1, "C" + QString::number(25 + i), Stored("kbk" + QString::number(i + 1), "71701000"), "0.00");
    }

    // The second section gives the same relation on other numbers: 126.3 − 26.3 = 100 on rows 7,
    // 19 and 21.
    const Sheet& s2 = *book.Find("ОКТМО 71702000");
    ExpectNumber(s2, "C7", 126.3, "0.00");
    ExpectNumber(s2, "C19", 26.3, "0.00");
    ExpectNumber(s2, "C21", 100, "0.00");
}

// Titles of fewer levels fill the rows above their number; neighbours with
// the same upper levels share a cell.
TEST_F(PrintExport, KindSheetsHaveTheMultiLevelTitlesOfTheSiteViews)
{
    const XlsxReadBack book = Export(CorrectionQuarter());
    const Sheet& air = *book.Find("Раздел 1");
    ExpectText(air, "A1", "Раздел 1. Выбросы загрязняющих веществ в атмосферный воздух стационарными объектами");
    // A2:A3 shows the one-level title "Код" stretched over both title rows above its number; D2:E2
    // shows "Установл." shared by the ПДВ and ВСВ columns.
    for (const char* merge : {"A1:U1", "A2:A3", "D2:E2", "G2:I2", "J2:K2", "Q2:Q3", "R2:T2", "U2:U3"})
        EXPECT_TRUE(air.merges.contains(QString::fromUtf8(merge))) << merge;
    ExpectText(air, "A2", "Код");
    ExpectText(air, "A4", "1");
    ExpectText(air, "D2", "Установл.");
    ExpectText(air, "D3", "ПДВ");
    ExpectText(air, "E3", "ВСВ");
    ExpectText(air, "D4", "4");
    ExpectText(air, "Q2", "Коэф. ПНГ");
    ExpectText(air, "Q4", "K");
    ExpectText(air, "U4", "20");
    // The repeated print rows cover the sheet title, the two title levels and the column-number
    // row, four rows in all.
    EXPECT_EQ(air.printTitles, "'Раздел 1'!$1:$4");

    const Sheet& transport = *book.Find("Раздел 2");
    EXPECT_TRUE(transport.merges.contains("A1:J1"));
    ExpectText(transport, "C2", "Фактическое количество израсх. топлива, тонн");
    ExpectText(transport, "C3", "3");
    // The transport titles have one level, so the number row is row 3 and three rows repeat.
    EXPECT_EQ(transport.printTitles, "'Раздел 2'!$1:$3");

    const Sheet& waste = *book.Find("Раздел 4");
    ExpectText(waste, "A2", "Наим-е отхода");
    // The number "5\"" keeps its quote, since titles are text and not numbers.
    ExpectText(waste, "E4", "5\"");
    ExpectText(waste, "I2", "Движение отходов, образованных в отчетном периоде");
    EXPECT_TRUE(waste.merges.contains("I2:N2"));
    EXPECT_TRUE(waste.merges.contains("P2:Q2"));
    EXPECT_TRUE(waste.merges.contains("Y2:Z2"));
    ExpectText(waste, "AA4", "27");
}

TEST_F(PrintExport, KindSheetsListEverySiteWithItsRowsAndTotals)
{
    const XlsxReadBack book = Export(CorrectionQuarter());
    const Sheet& air = *book.Find("Раздел 1");
    ExpectText(air, "A5", "Код по ОКТМО: 71701000. Наименование: Котельная № 1. Адрес: г. Тюмень, ул. Заводская, 5");
    EXPECT_TRUE(air.merges.contains("A5:U5"));
    ExpectText(air, "A6", "301");
    ExpectText(air, "B6", "Азота диоксид");
    ExpectNumber(air, "D6", 1.25, "0.00");
    // A fractional value keeps its own precision: fifteen decimals here against two in the row
    // above.
    ExpectNumber(air, "D7", 0.000123456789012, "0.000000000000000");
    ExpectNumber(air, "L6", 5, "0");
    ExpectNumber(air, "R6", 822.81, "0.00");
    ExpectNumber(air, "U6", 6582.45, "0.00");
    ExpectNumber(air, "U7", 0.02, "0.00");
    ExpectText(air, "B8", "СУММА:");
    // Each site ends with a "СУММА:" row whose SUBTOTAL(9,…) covers only that site's data rows,
    // 6582.45 + 0.02 = 6582.47.
    ExpectNumber(air, "U8", 6582.47, "0.00", "SUBTOTAL(9,U6:U7)");
    // The test expects twelve decimals on this total, fewer than the fifteen of the cell it adds.
    ExpectNumber(air, "D8", 1.250123456789, "0.000000000000", "SUBTOTAL(9,D6:D7)");
    // A column without a total leaves its cell on the sum row empty or absent.
    ExpectText(air, "J8", "");
    ExpectText(air, "A9", "Код по ОКТМО: 71702000. Наименование: Склад. Адрес: с. Каменка");
    ExpectNumber(air, "U10", 126.3, "0.00");
    // A site with one row still sums a range, U10:U10.
    ExpectNumber(air, "U11", 126.3, "0.00", "SUBTOTAL(9,U10:U10)");
    // A site without rows: its heading and zero totals.
    ExpectText(air, "A12", "Код по ОКТМО: 71702000. Наименование: Гараж. Адрес: с. Каменка, ул. Лесная");
    ExpectText(air, "B13", "СУММА:");
    // With no data rows there is no range to sum, so the sum row holds a plain zero with no
    // formula.
    ExpectNumber(air, "U13", 0, "0.00");
    ExpectText(air, "B14", "ИТОГО ПО РАЗДЕЛУ:");
    // The section total spans headings and site sums; SUBTOTAL(9,…) skips cells that are
    // themselves SUBTOTAL results, so the site sums are not counted twice: 6582.47 + 126.3 + 0 =
    // 6708.77.
    ExpectNumber(air, "U14", 6708.77, "0.00", "SUBTOTAL(9,U5:U13)");
    ExpectNumber(air, "R14", 949.13, "0.00", "SUBTOTAL(9,R5:R13)");

    const Sheet& transport = *book.Find("Раздел 2");
    // The transport sheet heads a block with the section code alone, without a site name or
    // address.
    ExpectText(transport, "A4", "Код по ОКТМО: 71701000");
    ExpectNumber(transport, "C5", 12.3456, "0.0000");
    ExpectNumber(transport, "C6", 0.0625, "0.0000");
    ExpectNumber(transport, "J7", 38.45, "0.00", "SUBTOTAL(9,J5:J6)");
    // As on the air sheet, the block sum and the sheet total are both SUBTOTAL formulas, with the
    // total's range starting at the heading row.
    ExpectNumber(transport, "J8", 38.45, "0.00", "SUBTOTAL(9,J4:J7)");

    const Sheet& water = *book.Find("Раздел 3");
    ExpectText(water, "A5", "Код по ОКТМО: 71701000. Наименование: Выпуск № 1. Адрес: р. Тура");
    ExpectNumber(water, "N6", 1.1234567, "0.0000000");
    ExpectNumber(water, "S7", 4825.17, "0.00", "SUBTOTAL(9,S6:S6)");
    // The water NV section of the second OKTMO section has no outlet.
    ExpectText(water, "B8", "ИТОГО ПО РАЗДЕЛУ:");
    ExpectNumber(water, "S8", 4825.17, "0.00", "SUBTOTAL(9,S5:S7)");

    const Sheet& waste = *book.Find("Раздел 4");
    ExpectText(waste, "B6", "7 33 100 01 72 4");
    // A tab inside a stored code is kept in the cell text.
    ExpectText(waste, "B7", "4\t06 110 01 31 3");
    ExpectText(waste, "E7", "3. Отходы, сформированные в добывающей промышленности");
    ExpectNumber(waste, "N6", 0.000001, "0.000000");
    ExpectNumber(waste, "R8", 1234.5678915, "0.0000000");
    ExpectText(waste, "A9", "СУММА:");
    ExpectNumber(waste, "Y9", 8421.13, "0.00", "SUBTOTAL(9,Y6:Y8)");
    ExpectNumber(waste, "AA9", 22221.93, "0.00", "SUBTOTAL(9,AA6:AA8)");
    ExpectNumber(waste, "AA10", 22221.93, "0.00", "SUBTOTAL(9,AA5:AA9)");
}

// The totals of each kind are those the OKTMO sections declare.
TEST_F(PrintExport, KindTotalsAgreeWithTheSectionsToTheKopeck)
{
    const XlsxReadBack book = Export(CorrectionQuarter());
    const struct
    {
        const char* sheet;
        const char* total;
        const char* kbk;
    } kinds[] = {{"Раздел 1", "U14", "kbk1"},
                 {"Раздел 2", "J8", "kbk2"},
                 {"Раздел 3", "S8", "kbk3"},
                 {"Раздел 4", "AA10", "kbk4"}};
    for (const auto& kind : kinds) {
        // The sheet total must equal the stored budget-code sums of both sections together.
        const double declared = Stored(kind.kbk, "71701000") + Stored(kind.kbk, "71702000");
        // Both sides are rounded to two decimals as text, so the check is exact to the kopeck
        // rather than within floating-point tolerance.
        EXPECT_EQ(QString::number(book.Find(kind.sheet)->cells.value(kind.total).number, 'f', 2),
                  QString::number(declared, 'f', 2))
            << kind.sheet;
    }
}

TEST_F(PrintExport, EverySheetIsSetUpForPrinting)
{
    const XlsxReadBack book = Export(CorrectionQuarter());
    // Every sheet, title, section and kind alike, must carry the print settings; only the kind
    // sheets, whose names start with "Раздел", are landscape.
    for (const Sheet& sheet : book.Sheets()) {
        SCOPED_TRACE(sheet.name.toStdString());
        const bool wide = sheet.name.startsWith("Раздел");
        EXPECT_EQ(sheet.pageSetup.value("paperSize"), "9");
        EXPECT_EQ(sheet.pageSetup.value("orientation"), wide ? "landscape" : "portrait");
        // fitToWidth defaults to "1" when the attribute is absent, so both an explicit 1 and the
        // default pass.
        EXPECT_EQ(sheet.pageSetup.value("fitToWidth", "1"), "1");
        EXPECT_EQ(sheet.pageSetup.value("fitToHeight"), "0");
        EXPECT_TRUE(sheet.fitToPage);
        // In a header "&" starts a control code such as &L or &R, so the name's ampersand appears
        // doubled.
        EXPECT_EQ(sheet.header, "&LООО \"Тундра && Ко\" <Север>&R3 квартал 2016 г.");
        EXPECT_EQ(sheet.footer, "&CСтр. &P из &N");
        EXPECT_TRUE(sheet.printTitles.startsWith("'" + sheet.name + "'!$1:$")) << sheet.printTitles.toStdString();
    }
}

TEST_F(PrintExport, OkatoSettingPutsTheOkatoCodeWhereverAnOktmoCodeWouldBe)
{
    const int quarter = CorrectionQuarter();
    // OKATO codes are stored only for this test; the other tests run with none.
    TcDbHelper::Exec("update [object] set [okato] = \"71401000000\" where [oktmo] = \"71701000\"");
    TcDbHelper::Exec("update [object] set [okato] = \"71402000000\" where [oktmo] = \"71702000\"");
    TcLocalConfig::SetVal("enable_excel_okato", "1");
    const XlsxReadBack book = Export(quarter);
    EXPECT_EQ(book.SheetNames(), (QStringList{"Титульный лист", "ОКАТО 71401000000", "ОКАТО 71402000000", "Раздел 1",
                                              "Раздел 2", "Раздел 3", "Раздел 4"}));
    const Sheet& s1 = *book.Find("ОКАТО 71401000000");
    ExpectText(s1, "A4", "Код по ОКАТО:");
    ExpectText(s1, "B4", "020");
    ExpectText(s1, "C4", "71401000000");
    // The OKATO line of the section sheet is blank, since row 4 already carries the OKATO code.
    ExpectText(s1, "A5", "");
    ExpectText(*book.Find("Раздел 1"), "A5",
               "Код по ОКАТО: 71401000000. Наименование: Котельная № 1. Адрес: г. Тюмень, ул. Заводская, 5");
    ExpectText(*book.Find("Раздел 2"), "A4", "Код по ОКАТО: 71401000000");
    ExpectText(*book.Find("Титульный лист"), "A7", "Код по ОКАТО:");
    // No text anywhere may keep the OKTMO word or either OKTMO code once the setting is on.
    for (const QString& text : book.AllTexts()) {
        EXPECT_FALSE(text.contains("ОКТМО")) << text.toStdString();
        EXPECT_FALSE(text.contains("71701000") || text.contains("71702000")) << text.toStdString();
    }

    // Turning the setting back to "0" restores the OKTMO sheet names in the same test.
    TcLocalConfig::SetVal("enable_excel_okato", "0");
    EXPECT_TRUE(Export(quarter).Find("ОКТМО 71701000"));
}

// A section without NV sections: zeros on its sheet, kind sheets with their
// titles and zero totals only.
TEST_F(PrintExport, EmptySectionGivesZerosAndEmptyKindSheets)
{
    // A quarter created with a last argument of 0 shows "Первичный" as its kind on the title
    // sheet.
    const Node quarter = Quarter(Year(Org("org"), 2016), 3, 0);
    Section(quarter, "71701000", "0, 0, 0");
    const XlsxReadBack book = Export(quarter.quarter);
    ExpectText(*book.Find("Титульный лист"), "B12", "Первичный");
    const Sheet& section = *book.Find("ОКТМО 71701000");
    ExpectNumber(section, "C7", 0, "0.00");
    ExpectNumber(section, "C21", 0, "0.00");
    const Sheet& air = *book.Find("Раздел 1");
    ExpectText(air, "B5", "ИТОГО ПО РАЗДЕЛУ:");
    ExpectNumber(air, "U5", 0, "0.00");
    // The total of the empty air sheet is on row 5, right under the titles, and the test expects
    // D5 formatted "0".
    ExpectNumber(air, "D5", 0, "0");
    // No site row follows the total.
    EXPECT_FALSE(air.cells.contains("A6"));
    const Sheet& waste = *book.Find("Раздел 4");
    // The waste sheet carries its total label in column A, where the other kind sheets use column
    // B.
    ExpectText(waste, "A5", "ИТОГО ПО РАЗДЕЛУ:");
}

// Control characters cannot be in the file; quotes, "&" and "<" arrive as typed.
TEST_F(PrintExport, TextsKeepQuotesAndAmpersandsAndLoseControlCharacters)
{
    const int quarter = CorrectionQuarter();
    // Text() turns the name into an SQL literal; the \x01 control character must not reach the
    // file.
    TcDbHelper::Exec("update [prom] set [name] = " + Text(QStringLiteral("Цех \"А&Б\" <1>\x01!"))
                     + " where [name] = \"Склад\"");
    const XlsxReadBack book = Export(quarter);
    ExpectText(*book.Find("Титульный лист"), "B3", kOrgName);
    ExpectText(*book.Find("Раздел 1"), "A9",
               "Код по ОКТМО: 71702000. Наименование: Цех \"А&Б\" <1>!. Адрес: с. Каменка");
}

// Unicode non-characters (U+FFFE, U+FFFF, U+FDD0, U+1FFFE) are left out as
// control characters are, from the cells and from the page header.
TEST_F(PrintExport, TextsLoseNonCharacters)
{
    const int quarter = CorrectionQuarter();
    TcDbHelper::Exec("update [org] set [name] = " + Text(QString::fromUcs4(U"ООО\uFFFE «Тундра»\uFFFF")));
    TcDbHelper::Exec("update [prom] set [name] = " + Text(QString::fromUcs4(U"Цех\uFDD0 1\U0001FFFE"))
                     + " where [name] = \"Склад\"");
    const XlsxReadBack book = Export(quarter);
    // Texts are inline in the sheets; a shared string table, if any, counts too.
    QStringList parts;
    // The shared string table is read only when the part is not empty.
    if (!book.Part(QStringLiteral("xl/sharedStrings.xml")).isEmpty())
        parts << QStringLiteral("xl/sharedStrings.xml");
    for (int n = 1; n <= book.Sheets().size(); ++n)
        parts << QStringLiteral("xl/worksheets/sheet%1.xml").arg(n);
    for (const QString& part : parts) {
        // Each part must parse to its end without error, so no character that XML forbids may
        // remain in it.
        QXmlStreamReader reader(book.Part(part));
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << part.toStdString() << ": " << reader.errorString().toStdString();
    }
    ExpectText(*book.Find("Титульный лист"), "B3", QStringLiteral("ООО «Тундра»"));
    ExpectText(*book.Find("Раздел 1"), "A9", "Код по ОКТМО: 71702000. Наименование: Цех 1. Адрес: с. Каменка");
    EXPECT_TRUE(book.Find("Раздел 1")->header.startsWith(QStringLiteral("&LООО «Тундра»&R")));
}

// The library writes numbers with the C library, whose number format Qt sets
// from the user's environment: under a decimal comma the sheets still hold
// every value, width, height and margin with a point.
TEST_F(PrintExport, NumbersHaveAPointUnderALocaleWithADecimalComma)
{
    const int quarter = CorrectionQuarter();
    const CLibraryLocale russian(CLibraryLocale::kRussian);
    if (!russian.Active())
        GTEST_SKIP() << "the system lacks the locale " << CLibraryLocale::kRussian;
    const XlsxReadBack book = Export(quarter);
    // Matches a cell value with a comma, or an attribute holding a comma-separated number such as
    // a width, height or margin.
    const QRegularExpression commaValue(QStringLiteral("<v>[^<]*,[^<]*</v>|=\"-?[0-9]+,[0-9]+\""));
    // A fractional value written with a point.
    const QRegularExpression pointValue(QStringLiteral("<v>-?[0-9]+\\.[0-9]+</v>"));
    int withFractions = 0;
    for (int n = 1; n <= book.Sheets().size(); ++n) {
        const QString part = QStringLiteral("xl/worksheets/sheet%1.xml").arg(n);
        const QString xml = QString::fromUtf8(book.Part(part));
        ASSERT_FALSE(xml.isEmpty()) << part.toStdString();
        EXPECT_FALSE(xml.contains(commaValue))
            << part.toStdString() << ": " << commaValue.match(xml).captured().toStdString();
        // Counts the sheets that have a fractional value.
        withFractions += xml.contains(pointValue) ? 1 : 0;
    }
    // At least one such sheet must exist, so the check is not passed by sheets with whole numbers
    // only.
    EXPECT_GT(withFractions, 0);
}

// A previous workbook is replaced whole.
TEST_F(PrintExport, ReplacesThePreviousWorkbook)
{
    const int quarter = CorrectionQuarter();
    // A file with bytes that are not a workbook is put at the output path before the export.
    QDir().mkpath(TXMLExport::QuarterFolder(2016, 3));
    QFile old(Output());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const XlsxReadBack book = Export(quarter);
    EXPECT_EQ(book.Sheets().size(), 7);
    // Hidden entries are listed too, so no hidden temporary file may remain.
    EXPECT_EQ(QDir(TXMLExport::QuarterFolder(2016, 3)).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(Output()).fileName()});
}

// A temporary file of the workbook library cut by a file size limit (as by a
// full disk) makes the export fail instead of publishing a cut workbook; the
// previous workbook stays and no temporary folder is left.
TEST_F(PrintExport, CutTemporaryFileIsAnErrorAndKeepsThePreviousWorkbook)
{
    const int quarter = CorrectionQuarter();
    Export(quarter);
    const QByteArray before = FileBytes(Output());
    ASSERT_FALSE(before.isEmpty());
    // 3 · 2^11 air rows: the data of their sheet passes the limit, the
    // compressed workbook stays far below it.
    const QString columns = QStringLiteral(
        "[id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], [factor_gas], [id_substance], [code], "
        "[name], [ust_pdv], [ust_vsv], [fact_emmision], [incl_pdv], [incl_vsv], [incl_slv], [norm_pay_pdv], "
        "[norm_pay_vsv], [factor_norm], [factor_ecol], [addit_factor2], [addit_factor12], [factor_infl], [pay_pdv], "
        "[pay_vsv], [pay_slv], [total]");
    // Each insert copies every row, so eleven runs multiply the air rows by 2^11.
    for (int i = 0; i < 11; ++i)
        TcDbHelper::Exec(QStringLiteral("insert into [atmosphere] (%1) select %1 from [atmosphere]").arg(columns));

    TcPrintExport exporter(quarter);
    {
        // The limit is 512 KiB (524288 bytes) and holds only while Perform runs; the checks after
        // the block run without it.
        const FileSizeLimit limit(512 * 1024);
        exporter.Perform();
    }
    // The error must say the file was written only in part.
    EXPECT_TRUE(exporter.LastError().contains(QStringLiteral("записана не полностью")))
        << exporter.LastError().toStdString();
    // The previous workbook stays byte for byte.
    EXPECT_EQ(FileBytes(Output()), before);
    // AllEntries with NoDotAndDotDot lists folders too, so no temporary folder may remain beside
    // the workbook.
    EXPECT_EQ(
        QDir(TXMLExport::QuarterFolder(2016, 3)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QFileInfo(Output()).fileName()});
}

// Two sections of one code (before their merge) each get a sheet.
TEST_F(PrintExport, SectionsOfTheSameCodeGetSheetsOfTheirOwn)
{
    const Node quarter = Quarter(Year(Org("org"), 2016), 3, 0);
    Section(quarter, "71701000", "0, 0, 0");
    Section(quarter, "71701000", "0, 0, 0");
    // The apostrophe, asterisk and slash of this code are left out of the sheet name, while C4
    // keeps the code as stored.
    Section(quarter, "7170'*/1", "0, 0, 0");
    const XlsxReadBack book = Export(quarter.quarter);
    // The second section of the same code gets " (2)" after its name.
    EXPECT_EQ(book.SheetNames(), (QStringList{"Титульный лист", "ОКТМО 71701000", "ОКТМО 71701000 (2)", "ОКТМО 71701",
                                              "Раздел 1", "Раздел 2", "Раздел 3", "Раздел 4"}));
    ExpectText(*book.Find("ОКТМО 71701"), "C4", "7170'*/1");
}

TEST_F(PrintExport, SignatoriesAreNamedByTheKindOfPayer)
{
    const struct
    {
        const char* type;
        const char* kind;
        const char* director;
        const char* booker; // none: a foreign person signs alone
    } cases[] = {
        {"org", "Организация", "Руководитель организации:", "Главный бухгалтер:"},
        {"opo", "Обособленное подразделение организации",
         "Руководитель обособленного подразделения организации (по доверенности)",
         "Бухгалтер обособленного подразделения организации (по доверенности)"},
        {"foreign", "Иностранное физическое лицо", "ФИО иностранного физического лица", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const Node quarter = Quarter(Year(Org(c.type), 2016), 3, 0);
        const XlsxReadBack book = Export(quarter.quarter);
        const Sheet& title = *book.Find("Титульный лист");
        ExpectText(title, "B9", QString::fromUtf8(c.kind));
        ExpectText(title, "A14", QString::fromUtf8(c.director));
        ExpectText(title, "B14", "Сидоров Петр Петрович");
        // A payer with no booker leaves A16 empty.
        ExpectText(title, "A16", c.booker ? QString::fromUtf8(c.booker) : QString());
    }
}
