#include "reports/print/TcPrintSectionSheet.h"

#include "reports/print/TcPrintSetup.h"
#include "reports/print/TcXlsxBook.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

#include <xlsxwriter.h>

namespace {
// kLabelWidth also sets the row height of each amount line, since its label is the tallest cell.
constexpr double kLabelWidth = 70;
constexpr double kCodeWidth = 26;
constexpr double kValueWidth = 18;

// label and code are what the sheet shows, and column is the [object] column that holds the
// amount.
struct AmountLine
{
    const char* label;
    const char* code;
    const char* column;
};

// Lines 030 to 070; a "\n" separates the lines of a label.
const AmountLine kLines[] = {
    {"Сумма платежа, исчисленная без учета льгот и зачетов всего\n(030 = 031 + 032 + 033 + 034 + 035 + 036 + 037 + "
     "038 + 039)",
     "030", "sum_noprivelege"},
    {"плата за выбросы от стационарного объекта в пределах ПДВ", "031", "pdv"},
    {"плата за выбросы от стационарного объекта в пределах ВСВ", "032", "vsv"},
    {"плата за сверхлимитные выбросы от стационарного объекта", "033", "slv"},
    {"плата за выбросы от передвижного объекта", "034", "pay_transport"},
    {"плата за сбросы загрязняющих веществ в пределах ПДС", "035", "pds"},
    {"плата за сбросы загрязняющих веществ в пределах ВСС", "036", "vss"},
    {"плата за сверхлимитные сбросы загрязняющих веществ", "037", "sls"},
    {"плата за размещение отходов в пределах установленных лимитов", "038", "garbage_lim"},
    {"плата за сверхлимитное размещение отходов", "039", "garbage_overlim"},
    {"Сумма средств на выполнение природоохранных мероприятий,\nпринимаемая к зачету в счет платы", "040",
     "privelege_mp"},
    {"Сумма льгот организациям социальной и культурной сферы, а также\nорганизациям, финансируемым из федерального "
     "бюджета Российской\nФедерации, бюджетов субъектов Российской Федерации",
     "050", "privelege_scb"},
    {"Сумма льгот организациям, отводящим сточные воды и загрязняющие\nвещества в системы канализаций населенных "
     "пунктов",
     "060", "privelege_sewage"},
    {"Сумма платежа, подлежащая уплате в бюджет\n(070 = 030 - 040 - 050 - 060)", "070", "total"},
};

// This reuses AmountLine: code holds the budget classification code as text, and column names the
// [object] column with its amount.
const AmountLine kBudgetCodes[] = {
    {"Плата за выбросы загрязняющих веществ в атмосферный воздух стационарными объектами", "048 1 12 01010 01 6000 120",
     "kbk1"},
    {"Плата за выбросы загрязняющих веществ в атмосферный воздух передвижными объектами", "048 1 12 01020 01 6000 120",
     "kbk2"},
    {"Плата за сбросы загрязняющих веществ в водные объекты", "048 1 12 01030 01 6000 120", "kbk3"},
    {"Плата за размещение отходов производства и потребления", "048 1 12 01040 01 6000 120", "kbk4"},
};
}

TcPrintSectionSheet::TcPrintSectionSheet(TcXlsxBook& book, bool okato) : m_book(book), m_okato(okato)
{
}

QString TcPrintSectionSheet::SheetName(const QString& code) const
{
    QString name = (m_okato ? QStringLiteral("ОКАТО ") : QStringLiteral("ОКТМО ")) + code.trimmed();
    // A sheet name holds at most 31 characters, none of []:*?/\ and no
    // apostrophe at its ends.
    static const QString kForbidden = QStringLiteral("[]:*?/\\'");
    // Control characters are removed too. For example, "ОКТМО 12:34" becomes "ОКТМО 1234".
    name.removeIf([](QChar c) { return kForbidden.contains(c) || c.unicode() < 0x20; });
    // Trimming after the cut also drops a space that the cut may leave at the end.
    return name.left(31).trimmed();
}

void TcPrintSectionSheet::Write(int sectionId, const TcPrintSetup& setup)
{
    const std::unique_ptr<TcQuery> section = TcStorage::Query(
        QStringLiteral("select * from [object] where [id_object] = ") + QString::number(sectionId));
    // With no row for the id, nothing is added to the workbook.
    if (!section->Next())
        return;
    const QString code = section->GetString(m_okato ? QStringLiteral("okato") : QStringLiteral("oktmo"));
    m_sheet = m_book.AddSheet(SheetName(code));
    m_book.Columns(m_sheet, 0, 0, kLabelWidth);
    m_book.Columns(m_sheet, 1, 1, kCodeWidth);
    m_book.Columns(m_sheet, 2, 2, kValueWidth);
    m_book.Merge(m_sheet, 0, 0, 0, 2,
                 (m_okato ? QStringLiteral("Код по ОКАТО: ") : QStringLiteral("Код по ОКТМО: ")) + code,
                 TcXlsxBook::Title);
    m_book.Text(m_sheet, 1, 0, QStringLiteral("Показатель"), TcXlsxBook::Header);
    m_book.Text(m_sheet, 1, 1, QStringLiteral("Код строки"), TcXlsxBook::Header);
    m_book.Text(m_sheet, 1, 2, QStringLiteral("Значения показателей"), TcXlsxBook::Header);
    m_row = 2;
    WriteLines(*section);
    WriteBudgetCodes(*section);
    setup.Apply(m_sheet, false, 1);
}

void TcPrintSectionSheet::WriteLines(const TcQuery& section)
{
    Line(QStringLiteral("Код бюджетной классификации"), QStringLiteral("010"),
         section.GetString(QStringLiteral("kbk")));
    if (m_okato) {
        Line(QStringLiteral("Код по ОКАТО:"), QStringLiteral("020"), section.GetString(QStringLiteral("okato")));
    } else {
        Line(QStringLiteral("Код по ОКТМО:"), QStringLiteral("020"), section.GetString(QStringLiteral("oktmo")));
        Line(QStringLiteral("Код по ОКАТО:"), QString(), section.GetString(QStringLiteral("okato")));
    }
    // The region text spans all three columns on a row of its own.
    m_book.Merge(m_sheet, m_row, 0, m_row, 2, section.GetString(QStringLiteral("oktmo_region")), TcXlsxBook::Cell);
    ++m_row;
    for (const AmountLine& line : kLines) {
        if (QLatin1String(line.code) == QLatin1String("031")) {
            m_book.Merge(m_sheet, m_row, 0, m_row, 2, QStringLiteral("в том числе:"), TcXlsxBook::Cell);
            ++m_row;
        }
        // The labels, codes and columns are char literals, read as UTF-8, so the Cyrillic labels
        // come through.
        Amount(QString::fromUtf8(line.label), QString::fromUtf8(line.code),
               section.GetDouble(QString::fromUtf8(line.column)));
    }
}

void TcPrintSectionSheet::WriteBudgetCodes(const TcQuery& section)
{
    // This leaves one empty row between the declaration lines and the budget codes.
    ++m_row;
    m_book.Merge(m_sheet, m_row, 0, m_row, 2, QStringLiteral("Классификация доходов бюджетов"), TcXlsxBook::Bold);
    ++m_row;
    m_book.Text(m_sheet, m_row, 0, QStringLiteral("Наименование"), TcXlsxBook::Header);
    m_book.Text(m_sheet, m_row, 1, QStringLiteral("Код"), TcXlsxBook::Header);
    m_book.Text(m_sheet, m_row, 2, QStringLiteral("Сумма"), TcXlsxBook::Header);
    ++m_row;
    for (const AmountLine& line : kBudgetCodes)
        Amount(QString::fromUtf8(line.label), QString::fromUtf8(line.code),
               section.GetDouble(QString::fromUtf8(line.column)));
}

void TcPrintSectionSheet::Line(const QString& label, const QString& code, const QString& value)
{
    m_book.Text(m_sheet, m_row, 0, label, TcXlsxBook::Cell);
    m_book.Text(m_sheet, m_row, 1, code, TcXlsxBook::Centred);
    // Codes and values are written as text, so a code keeps its leading zeros. An empty code
    // leaves an empty centred cell.
    m_book.Text(m_sheet, m_row, 2, value, TcXlsxBook::Centred);
    ++m_row;
}

void TcPrintSectionSheet::Amount(const QString& label, const QString& code, double value)
{
    m_book.Text(m_sheet, m_row, 0, label, TcXlsxBook::Cell);
    m_book.Text(m_sheet, m_row, 1, code, TcXlsxBook::Centred);
    // Every amount is written with two decimals, whatever the stored value holds.
    m_book.Number(m_sheet, m_row, 2, value, 2);
    // The label is the only cell that wraps, so it alone sets the row height.
    m_book.Row(m_sheet, m_row, TcXlsxBook::TextHeight(label, kLabelWidth));
    ++m_row;
}
