/*
 * Computes the width a column needs: the larger of its set width and the pixel advance, plus fixed
 * padding, of each value, of the footer text and of each word of the title's own level. The
 * five-argument overload measures the footer with the cell metrics.
 */
#include "platform/grid/GridColumnFit.h"

#include "platform/grid/GridColumn.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Room for the cell's margins and the grid line.
constexpr int kPadding = 10;

} // namespace

QStringList GridColumnFit::OwnTitleWords(const QString& title)
{
    const QStringList levels = title.split(QLatin1Char('|'));
    // The last level is the column's number; the one above it is its own.
    const QString own = levels.size() >= 2 ? levels.at(levels.size() - 2) : levels.constFirst();
    // Splitting on whitespace runs with empty parts skipped, so a blank own level gives no words.
    return own.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

int GridColumnFit::Width(const GridColumn& column, const QStringList& values, const QString& footer,
                         const QFontMetrics& cells, const QFontMetrics& header)
{
    return Width(column, values, footer, cells, header, cells);
}

int GridColumnFit::Width(const GridColumn& column, const QStringList& values, const QString& footer,
                         const QFontMetrics& cells, const QFontMetrics& header, const QFontMetrics& footerFont)
{
    // Example: width 64, widest value 80 px, footer 30 px and longest title word 50 px give
    // max(64, 90, 40, 60) = 90.
    int width = column.width;
    for (const QString& value : values)
        width = std::max(width, cells.horizontalAdvance(value) + kPadding);
    width = std::max(width, footerFont.horizontalAdvance(footer) + kPadding);
    for (const QString& word : OwnTitleWords(column.title))
        width = std::max(width, header.horizontalAdvance(word) + kPadding);
    return width;
}
