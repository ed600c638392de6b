/*
 * Writes one kind's sheet. Write sets the column widths, merges the caption across row 0 and lays
 * out the column titles from row 1. It then writes each group of the quarter as a heading row, its
 * data rows and a "СУММА:" row, and ends with "ИТОГО ПО РАЗДЕЛУ:". m_row is the next free row and
 * every writer advances it, so these steps must run in this order. Each data row adds its summed
 * columns both to the group's Sums and to m_kindSums, the sums of the final totals. Groups come
 * from the quarter's [object] rows, then the kind's [type_nv] rows, then their [prom] sites, or
 * the NV section itself for a kind without sites.
 */
#include "reports/print/TcPrintKindSheet.h"

#include "base/TcCalcNumber.h"
#include "reports/print/TcPrintSetup.h"
#include "reports/print/TcPrintTitleLayout.h"
#include "reports/print/TcXlsxBook.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

#include <xlsxwriter.h>

#include <cmath>

namespace {
QString Num(int value)
{
    return QString::number(value);
}
}

// m_kindSums starts as one zero per column, so it is indexed by column exactly like a group's
// Sums. m_kind is a reference, so the kind must outlive this object; the entries of
// TcPrintKind::All do.
TcPrintKindSheet::TcPrintKindSheet(TcXlsxBook& book, const TcPrintKind& kind, bool okato)
    : m_book(book), m_kind(kind), m_okato(okato), m_kindSums(kind.columns.size(), 0.0L)
{
}

void TcPrintKindSheet::Write(int quarterId, const TcPrintSetup& setup)
{
    // Every later call writes into m_sheet, so the sheet is added first.
    m_sheet = m_book.AddSheet(m_kind.sheet);
    WriteColumns();
    const int lastColumn = int(m_kind.columns.size()) - 1;
    m_book.Merge(m_sheet, 0, 0, 0, lastColumn, m_kind.caption, TcXlsxBook::Title);
    WriteColumnTitles();
    // titleRows is the first row below the titles. The section totals use it as the first row of
    // their range, so the range covers every group's heading, data and "СУММА:" rows. SUBTOTAL
    // skips cells that hold SUBTOTAL formulas themselves, so the group totals are not counted
    // twice. The heading rows hold text and add nothing.
    const int titleRows = m_row;
    for (const Group& group : Groups(quarterId))
        WriteGroup(group);
    // With no groups, m_row - 1 is titleRows - 1, below titleRows, so WriteTotals writes plain
    // numbers instead of a formula.
    WriteTotals(QStringLiteral("ИТОГО ПО РАЗДЕЛУ:"), titleRows, m_row - 1, m_kindSums);
    setup.Apply(m_sheet, true, titleRows - 1);
}

void TcPrintKindSheet::WriteColumns()
{
    for (int c = 0; c < m_kind.columns.size(); ++c)
        m_book.Columns(m_sheet, c, c, m_kind.columns[c].width);
}

// The titles from row 1 on, each row as high as its tallest wrapped text.
// The workbook is written row after row: each row gets its height, the
// texts of the cells that begin on it and the blanks of those that go on
// through it, and a cell is merged on its last row.
void TcPrintKindSheet::WriteColumnTitles()
{
    // Row 0 holds the caption, so the titles start on row 1.
    constexpr int kTop = 1;
    QStringList titles;
    for (const TcPrintColumn& column : m_kind.columns)
        titles << column.title;
    const TcPrintTitleLayout layout(titles);
    const std::vector<double> heights = TitleHeights(layout);
    for (int r = 0; r < layout.Depth(); ++r) {
        m_book.Row(m_sheet, kTop + r, heights[r]);
        for (const TcPrintTitleLayout::Cell& cell : layout.Cells()) {
            if (r < cell.firstRow || r > cell.lastRow)
                continue;
            for (int c = cell.firstColumn; c <= cell.lastColumn; ++c) {
                // Only the top-left cell gets the text. The other cells are written blank with the
                // Header format, so the whole area carries the same format.
                if (r == cell.firstRow && c == cell.firstColumn)
                    m_book.Text(m_sheet, kTop + r, c, cell.text, TcXlsxBook::Header);
                else
                    m_book.Blank(m_sheet, kTop + r, c, TcXlsxBook::Header);
            }
            // A cell of one row and one column is complete once written; only spanning cells need
            // a merge.
            if (r == cell.lastRow && (cell.firstRow < cell.lastRow || cell.firstColumn < cell.lastColumn))
                m_book.MergeWritten(m_sheet, kTop + cell.firstRow, cell.firstColumn, kTop + cell.lastRow,
                                    cell.lastColumn, cell.text, TcXlsxBook::Header);
        }
    }
    // The titles take Depth() rows from kTop, so the first group's heading goes right below them.
    m_row = kTop + layout.Depth();
}

// A cell over several rows shares its text's height among them.
std::vector<double> TcPrintKindSheet::TitleHeights(const TcPrintTitleLayout& layout) const
{
    // Every title row is at least 12 high, even when no cell asks for more.
    std::vector<double> heights(layout.Depth(), 12.0);
    for (const TcPrintTitleLayout::Cell& cell : layout.Cells()) {
        double width = 0;
        for (int c = cell.firstColumn; c <= cell.lastColumn; ++c)
            width += m_kind.columns[c].width;
        const int rows = cell.lastRow - cell.firstRow + 1;
        for (int r = cell.firstRow; r <= cell.lastRow; ++r)
            heights[r] = std::max(heights[r], TcXlsxBook::TextHeight(cell.text, width) / rows);
    }
    return heights;
}

QList<TcPrintKindSheet::Group> TcPrintKindSheet::Groups(int quarterId) const
{
    QList<Group> groups;
    const std::unique_ptr<TcQuery> sections = TcStorage::Query(
        QStringLiteral("select [id_object], [oktmo], [okato], [oktmo_region] from [object] where "
                       "[id_quarter] = %1 order by [id_object] asc")
            .arg(Num(quarterId)));
    while (sections->Next()) {
        // m_okato chooses which [object] column goes into the headings. It must agree with the
        // section sheets' choice.
        const QString code = sections->GetString(m_okato ? QStringLiteral("okato") : QStringLiteral("oktmo"));
        groups << SectionGroups(sections->GetInteger(QStringLiteral("id_object")), code,
                                sections->GetString(QStringLiteral("oktmo_region")));
    }
    return groups;
}

QList<TcPrintKindSheet::Group> TcPrintKindSheet::SectionGroups(int sectionId, const QString& code,
                                                               const QString& region) const
{
    const QString label = (m_okato ? QStringLiteral("Код по ОКАТО: ") : QStringLiteral("Код по ОКТМО: ")) + code;
    QList<Group> groups;
    const std::unique_ptr<TcQuery> nv = TcStorage::Query(
        QStringLiteral("select [id_type] from [type_nv] where [id_object] = %1 and [num] = %2 order by [id_type] asc")
            .arg(Num(sectionId), Num(m_kind.num)));
    while (nv->Next()) {
        const int nvId = nv->GetInteger(QStringLiteral("id_type"));
        if (!m_kind.hasSites) {
            // Trimming removes the trailing space when the region is empty.
            groups << Group{nvId, (label + QLatin1Char(' ') + region).trimmed()};
            continue;
        }
        const std::unique_ptr<TcQuery> sites = TcStorage::Query(
            QStringLiteral("select [id], [name], [address] from [prom] where [id_type] = %1 order by [id] asc")
                .arg(Num(nvId)));
        while (sites->Next()) {
            // One group per site. Its id is [prom].[id], which RowsQuery then matches against
            // [id_prom].
            groups << Group{sites->GetInteger(QStringLiteral("id")),
                            label + QStringLiteral(". Наименование: ") + sites->GetString(QStringLiteral("name"))
                                + QStringLiteral(". Адрес: ") + sites->GetString(QStringLiteral("address"))};
        }
    }
    return groups;
}

// The fields are listed in column order, so field i of each row is column i of the sheet. Site
// kinds filter on [id_prom] and transport on [id_type]. Rows are ordered by [ordering], with ties
// broken by [id].
QString TcPrintKindSheet::RowsQuery(int groupId) const
{
    QStringList fields;
    for (const TcPrintColumn& column : m_kind.columns)
        fields << QLatin1Char('[') + column.field + QLatin1Char(']');
    return QStringLiteral("select %1 from [%2] where [%3] = %4 order by [ordering] asc, [id] asc")
        .arg(fields.join(QStringLiteral(", ")), m_kind.table,
             m_kind.hasSites ? QStringLiteral("id_prom") : QStringLiteral("id_type"), Num(groupId));
}

void TcPrintKindSheet::WriteGroup(const Group& group)
{
    const int lastColumn = int(m_kind.columns.size()) - 1;
    double width = 0;
    for (const TcPrintColumn& column : m_kind.columns)
        width += column.width;
    m_book.Merge(m_sheet, m_row, 0, m_row, lastColumn, group.heading, TcXlsxBook::Heading);
    // The heading is merged across every column, so its height is measured against their summed
    // width.
    m_book.Row(m_sheet, m_row, TcXlsxBook::TextHeight(group.heading, width));
    ++m_row;
    // first is the first data row of the group, which is also the start of its SUBTOTAL range.
    const int first = m_row;
    Sums sums(m_kind.columns.size(), 0.0L);
    // A page at a time: a site may have more rows than fit in memory at once.
    TcStorage::ForEachRow(RowsQuery(group.id), [&](const TcQuery& row) { WriteRow(row, sums); });
    // A group with no rows has m_row - 1 == first - 1. Its totals are then plain numbers, and all
    // of them are zero.
    WriteTotals(QStringLiteral("СУММА:"), first, m_row - 1, sums);
}

void TcPrintKindSheet::WriteRow(const TcQuery& query, Sums& sums)
{
    // Only text cells wrap, so only they can make the row taller than 12.
    double height = 12.0;
    for (int c = 0; c < m_kind.columns.size(); ++c) {
        const TcPrintColumn& column = m_kind.columns[c];
        if (column.value == TcPrintColumn::Text) {
            const QString text = query.GetString(column.field);
            m_book.Text(m_sheet, m_row, c, text, TcXlsxBook::Cell);
            height = std::max(height, TcXlsxBook::TextHeight(text, column.width));
            continue;
        }
        // A NULL number is written blank, not as 0, and adds nothing to the sums.
        if (query.GetValue(column.field).isNull()) {
            m_book.Blank(m_sheet, m_row, c);
            continue;
        }
        const double value = query.GetDouble(column.field);
        // Amounts are always written with two decimals. Other numbers get Decimals(value), so each
        // keeps the decimals it has.
        m_book.Number(m_sheet, m_row, c, value, column.value == TcPrintColumn::Money ? 2 : TcXlsxBook::Decimals(value));
        if (column.sum) {
            // The sums take GetExtended, the long double value, instead of the double just
            // written. This way the totals do not take on the rounding of each written cell.
            sums[c] += query.GetExtended(column.field);
            m_kindSums[c] += query.GetExtended(column.field);
        }
    }
    m_book.Row(m_sheet, m_row, height);
    ++m_row;
}

double TcPrintKindSheet::Total(const TcPrintColumn& column, long double sum) const
{
    // Amounts are rounded to two places after TcCalcNumber::M; masses and coefficients are only
    // passed through M.
    const long double normalised = TcCalcNumber::M(sum);
    return double(column.value == TcPrintColumn::Money ? TcCalcNumber::Round(normalised, 2) : normalised);
}

// Rows firstRow to lastRow hold what the totals sum; none when lastRow is
// above firstRow.
void TcPrintKindSheet::WriteTotals(const QString& label, int firstRow, int lastRow, const Sums& sums)
{
    for (int c = 0; c < m_kind.columns.size(); ++c) {
        const TcPrintColumn& column = m_kind.columns[c];
        // The label column takes the label even if its column is summed.
        if (c == m_kind.labelColumn) {
            m_book.Text(m_sheet, m_row, c, label, TcXlsxBook::Total);
        } else if (!column.sum) {
            m_book.Blank(m_sheet, m_row, c, TcXlsxBook::Total);
        } else {
            const double total = Total(column, sums[c]);
            const int decimals = column.value == TcPrintColumn::Money ? 2 : TcXlsxBook::Decimals(total);
            if (lastRow < firstRow) {
                m_book.Number(m_sheet, m_row, c, total, decimals, true);
            } else {
                const QString range = TcXlsxBook::CellName(firstRow, c) + QLatin1Char(':')
                                      + TcXlsxBook::CellName(lastRow, c);
                // The formula makes the sheet recount what it shows. total is stored as the cached
                // result, so a reader that does not recalculate shows the program's own sum.
                m_book.Formula(m_sheet, m_row, c, QStringLiteral("=SUBTOTAL(9,%1)").arg(range), total, decimals);
            }
        }
    }
    ++m_row;
}
