/*
 * Wraps one libxlsxwriter workbook for the printed sheets. The constructor opens it in constant
 * memory mode. The writing methods put texts, numbers, formulas and merges into cells, using
 * formats made once per book and cached. Close writes the file and then reads it back through
 * TcXlsxParts. Every library call goes through Check, which turns a failure into a TcError naming
 * the cell, range or object with a Russian reason. The static helpers give cell names for those
 * messages, the decimals to show for a value and an estimated row height for wrapped text.
 */
#include "reports/print/TcXlsxBook.h"

#include "base/TcCalcNumber.h"
#include "base/TcError.h"
#include "base/TcIoReason.h"
#include "base/TcXmlText.h"
#include "reports/print/TcXlsxParts.h"

#include <QDir>

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>

namespace {
constexpr lxw_color_t kFrameless = 0;
constexpr lxw_color_t kHeadingFill = 0xD1EBFF;
// Upper bound on the decimals that Decimals returns.
constexpr int kMaxDecimals = 15;

QByteArray Utf8(const QString& text)
{
    // Every text sent to the library, sheet names included, first loses its control characters and
    // then goes as UTF-8.
    return TcXmlText::WithoutControls(text).toUtf8();
}
}

TcXlsxBook::TcXlsxBook(const QString& path, const QString& tmpFolder)
    : m_path(path), m_tmpFolder(QFile::encodeName(tmpFolder))
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // The library keeps this pointer, so the folder's bytes live in m_tmpFolder for as long as the
    // book does.
    options.tmpdir = m_tmpFolder.data();
    m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    // On a null book the constructor throws, so no object is left to free.
    if (!m_book)
        throw TcError(QStringLiteral("Не удалось создать книгу %1").arg(QDir::toNativeSeparators(path)));
}

TcXlsxBook::~TcXlsxBook()
{
    // A book that was never closed is freed without any file being written.
    if (m_book)
        lxw_workbook_free(m_book);
}

void TcXlsxBook::Close()
{
    // m_book is cleared before closing, so that if Check or RequireWhole throws, the destructor
    // does not free the book a second time.
    lxw_workbook* book = m_book;
    m_book = nullptr;
    // errno is reset so that Reason reports only a system error left by the close itself.
    errno = 0;
    Check(workbook_close(book), QDir::toNativeSeparators(m_path));
    TcXlsxParts::RequireWhole(m_path);
}

void TcXlsxBook::Check(int error, const QString& what)
{
    if (error != LXW_NO_ERROR)
        throw TcError(QStringLiteral("Ошибка записи книги Excel (%1): %2").arg(what, Reason(error)));
}

// The library's reasons are English: those a user can meet are said in
// Russian, with the system's reason where the failing call left one.
QString TcXlsxBook::Reason(int error)
{
    // errno is read first, before building any string could change it.
    const int code = errno;
    QString text;
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        // An allocation failure is reported with the system's out-of-memory reason.
        return TcIoReason::OfCode(ENOMEM);
    case LXW_ERROR_CREATING_XLSX_FILE:
        text = QStringLiteral("не удалось создать файл книги");
        break;
    case LXW_ERROR_CREATING_TMPFILE:
        text = QStringLiteral("не удалось создать временный файл");
        break;
    case LXW_ERROR_READING_TMPFILE:
        text = QStringLiteral("не удалось прочитать временный файл");
        break;
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        text = QStringLiteral("не удалось упаковать книгу");
        break;
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("текст ячейки длиннее 32 767 знаков");
    default:
        return QString::fromUtf8(lxw_strerror(lxw_error(error)));
    }
    // With a system code the reason reads, for example, "не удалось создать файл книги: " followed
    // by the system text; without one, only the bare text.
    return code != 0 ? text + QStringLiteral(": ") + TcIoReason::OfCode(code) : text;
}

lxw_worksheet* TcXlsxBook::AddSheet(const QString& name)
{
    QString unique = name;
    // Names compare case-insensitively: a second "Лист" or "лист" becomes "Лист (2)" and a third
    // "Лист (3)"; each taken name is stored in lower case.
    for (int n = 2; m_sheetNames.contains(unique.toLower()); ++n)
        unique = name + QStringLiteral(" (%1)").arg(n);
    m_sheetNames.insert(unique.toLower());
    lxw_worksheet* sheet = workbook_add_worksheet(m_book, Utf8(unique).constData());
    // A null sheet, returned when the library refuses the name, is reported with the name that was
    // tried.
    if (!sheet)
        throw TcError(QStringLiteral("Ошибка записи книги Excel: лист «%1»").arg(unique));
    return sheet;
}

lxw_format* TcXlsxBook::NewFormat(Style style)
{
    lxw_format* format = workbook_add_format(m_book);
    format_set_font_name(format, "Arial");
    format_set_font_size(format, 9);
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    // Every style starts from Arial 9, vertically centred; all styles but Title wrap.
    if (style != Title)
        format_set_text_wrap(format);
    if (style == Bold || style == Title || style == Header || style == Heading || style == Total)
        format_set_bold(format);
    if (style == Title)
        format_set_font_size(format, 11);
    if (style == Header || style == Centred)
        format_set_align(format, LXW_ALIGN_CENTER);
    if (style == Header || style == Cell || style == Centred || style == Heading || style == Total)
        format_set_border(format, LXW_BORDER_THIN);
    if (style == Heading)
        format_set_bg_color(format, kHeadingFill);
    return format;
}

lxw_format* TcXlsxBook::Format(Style style)
{
    // The reference into the hash inserts a null slot on first use and fills it once, so each
    // style gets exactly one format per book.
    lxw_format*& format = m_styles[style];
    if (!format)
        format = NewFormat(style);
    return format;
}

lxw_format* TcXlsxBook::NumberFormat(int decimals, bool bold)
{
    // The key is decimals × 2, plus 1 for bold. Two decimals in bold give key 5 with pattern
    // "0.00"; zero decimals plain give key 0 with "0".
    lxw_format*& format = m_numbers[decimals * 2 + (bold ? 1 : 0)];
    if (!format) {
        format = workbook_add_format(m_book);
        format_set_font_name(format, "Arial");
        format_set_font_size(format, 9);
        format_set_border(format, LXW_BORDER_THIN);
        format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        if (bold)
            format_set_bold(format);
        const QString pattern = decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0'))
                                             : QStringLiteral("0");
        format_set_num_format(format, pattern.toLatin1().constData());
    }
    return format;
}

void TcXlsxBook::Text(lxw_worksheet* sheet, int row, int column, const QString& text, Style style)
{
    // Errors name the cell: row 2, column 1 gives "B3".
    Check(worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), Utf8(text).constData(), Format(style)),
          CellName(row, column));
}

void TcXlsxBook::Number(lxw_worksheet* sheet, int row, int column, double value, int decimals, bool bold)
{
    Check(worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), value, NumberFormat(decimals, bold)),
          CellName(row, column));
}

void TcXlsxBook::Blank(lxw_worksheet* sheet, int row, int column, Style style)
{
    Check(worksheet_write_blank(sheet, lxw_row_t(row), lxw_col_t(column), Format(style)), CellName(row, column));
}

void TcXlsxBook::Formula(lxw_worksheet* sheet, int row, int column, const QString& formula, double value, int decimals)
{
    // The formula text goes as Latin-1 and always uses the bold number format; the value is stored
    // as the cached result.
    Check(worksheet_write_formula_num(sheet, lxw_row_t(row), lxw_col_t(column), formula.toLatin1().constData(),
                                      NumberFormat(decimals, true), value),
          CellName(row, column));
}

void TcXlsxBook::Merge(lxw_worksheet* sheet, int firstRow, int firstColumn, int lastRow, int lastColumn,
                       const QString& text, Style style)
{
    // A one-cell range is written as a plain text cell instead of a merge.
    if (firstRow == lastRow && firstColumn == lastColumn) {
        Text(sheet, firstRow, firstColumn, text, style);
        return;
    }
    Check(worksheet_merge_range(sheet, lxw_row_t(firstRow), lxw_col_t(firstColumn), lxw_row_t(lastRow),
                                lxw_col_t(lastColumn), Utf8(text).constData(), Format(style)),
          CellName(firstRow, firstColumn) + QLatin1Char(':') + CellName(lastRow, lastColumn));
}

// The library writes the first cell and the blanks again and registers the
// range; the cells of rows it has already passed stay as they were written.
void TcXlsxBook::MergeWritten(lxw_worksheet* sheet, int firstRow, int firstColumn, int lastRow, int lastColumn,
                              const QString& text, Style style)
{
    // Unlike Merge, there is no one-cell shortcut; the caller passes a block that is already
    // written.
    Check(worksheet_merge_range(sheet, lxw_row_t(firstRow), lxw_col_t(firstColumn), lxw_row_t(lastRow),
                                lxw_col_t(lastColumn), Utf8(text).constData(), Format(style)),
          CellName(firstRow, firstColumn) + QLatin1Char(':') + CellName(lastRow, lastColumn));
}

void TcXlsxBook::Row(lxw_worksheet* sheet, int row, double height)
{
    // Row errors name the row counted from 1.
    Check(worksheet_set_row(sheet, lxw_row_t(row), height, nullptr), QStringLiteral("строка %1").arg(row + 1));
}

void TcXlsxBook::Columns(lxw_worksheet* sheet, int first, int last, double width)
{
    Check(worksheet_set_column(sheet, lxw_col_t(first), lxw_col_t(last), width, nullptr),
          ColumnName(first) + QLatin1Char(':') + ColumnName(last));
}

QString TcXlsxBook::ColumnName(int column)
{
    QString name;
    // This is bijective base 26: column 0 gives "A", 25 gives "Z", 26 gives "AA". For 27, n = 28
    // gives "B", then n = 1 gives "A", so the result is "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QLatin1Char(char('A' + (n - 1) % 26)));
    return name;
}

QString TcXlsxBook::CellName(int row, int column)
{
    return ColumnName(column) + QString::number(row + 1);
}

int TcXlsxBook::Decimals(double value)
{
    // Infinity and NaN get no decimals.
    if (!std::isfinite(value))
        return 0;
    const long double normalised = TcCalcNumber::M(value);
    // The first count of decimals whose rounding keeps the value within a relative 1e-15 wins. For
    // 2.5, zero decimals fail (off by 0.5) and one decimal passes.
    for (int decimals = 0; decimals < kMaxDecimals; ++decimals) {
        // Within the last of 15 significant digits: the binary value itself
        // is rarely a short decimal.
        if (std::fabs(TcCalcNumber::Round(normalised, decimals) - normalised) <= std::fabs(normalised) * 1e-15L)
            return decimals;
    }
    return kMaxDecimals;
}

double TcXlsxBook::TextHeight(const QString& text, double width)
{
    // A character of the 9-point font is about one width unit wide.
    constexpr double kUnitsPerChar = 1.0;
    constexpr double kLinePoints = 12.0;
    int lines = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines += std::max(1, int(std::ceil(line.size() * kUnitsPerChar / std::max(1.0, width))));
    return lines * kLinePoints + 3.0;
}
