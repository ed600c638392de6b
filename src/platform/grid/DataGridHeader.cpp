/*
 * A horizontal header that paints a multi-level title layout in place of Qt's own sections. The
 * titles and the sections' visibility go to DataGridHeaderLayout. Relayout rebuilds that layout on
 * every section resize and on font or style changes, recomputes the row heights and announces new
 * geometry only when they changed. A cell's width is the sum of the visible sections it spans and
 * its height the sum of its rows' heights. Its text wraps at blanks, or anywhere when some word
 * cannot fit.
 */
#include "platform/grid/DataGridHeader.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>
#include <numeric>

namespace {
constexpr int kPadding = 2;
}

DataGridHeader::DataGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // Header clicks neither sort nor select.
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setDefaultAlignment(Qt::AlignCenter);
    // Widening or narrowing a section can rewrap a spanning title and so change the row heights.
    connect(this, &QHeaderView::sectionResized, this, [this] { Relayout(); });
}

void DataGridHeader::SetTitles(const QStringList& titles)
{
    m_titles = titles;
    Relayout();
}

void DataGridHeader::Relayout()
{
    QList<bool> visible;
    for (int c = 0; c < m_titles.size(); ++c)
        visible << !isSectionHidden(c);
    m_layout.Build(m_titles, visible);
    const QList<int> before = m_rowHeights;
    ComputeRowHeights();
    // The table lays out its viewport again, and the footer repaints, only when the header's
    // height really changed.
    if (before != m_rowHeights) {
        updateGeometry();
        Q_EMIT geometriesChanged();
    }
    viewport()->update();
}

int DataGridHeader::CellWidth(const DataGridHeaderLayout::Cell& cell) const
{
    int width = 0;
    for (int c = cell.firstColumn; c <= cell.lastColumn; ++c)
        if (c < count() && !isSectionHidden(c))
            width += sectionSize(c);
    return width;
}

// Wrapped at blanks; a word wider than the cell is broken where it must,
// so that narrow columns show their whole title.
int DataGridHeader::TextFlags(const QString& text, int width) const
{
    const int room = width - 2 * kPadding;
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const bool fits = std::all_of(words.begin(), words.end(),
                                  [&](const QString& word) { return fontMetrics().horizontalAdvance(word) <= room; });
    // With room 40 and a word 50 wide, such as "Quantity", the whole title wraps anywhere instead
    // of at blanks.
    return Qt::AlignCenter | (fits ? Qt::TextWordWrap : Qt::TextWrapAnywhere);
}

int DataGridHeader::TextHeight(const QString& text, int width) const
{
    // The 100000 px box leaves the height unbounded; the width is kept at least 1 even for very
    // narrow cells.
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, std::max(1, width - 2 * kPadding), 100000),
                                                    TextFlags(text, width), text);
    // Two lines of 15 px give 30 + 4 + 1 = 35.
    return bounds.height() + 2 * kPadding + 1;
}

void DataGridHeader::ComputeRowHeights()
{
    const int rows = m_layout.RowCount();
    // Every row starts at one text line's height, even when no cell needs more.
    m_rowHeights = QList<int>(rows, fontMetrics().height() + 2 * kPadding + 1);
    // Cells of one row first, then the taller spanning ones top up their top row.
    for (const auto& cell : m_layout.Cells())
        if (cell.firstRow == cell.lastRow)
            m_rowHeights[cell.firstRow] = std::max(m_rowHeights[cell.firstRow], TextHeight(cell.text, CellWidth(cell)));
    for (const auto& cell : m_layout.Cells()) {
        if (cell.firstRow == cell.lastRow)
            continue;
        const int spanned = std::accumulate(m_rowHeights.begin() + cell.firstRow,
                                            m_rowHeights.begin() + cell.lastRow + 1, 0);
        const int needed = TextHeight(cell.text, CellWidth(cell));
        if (needed > spanned)
            m_rowHeights[cell.firstRow] += needed - spanned;
    }
}

QRect DataGridHeader::CellRect(int index) const
{
    const auto& cell = m_layout.Cells().at(index);
    const int top = std::accumulate(m_rowHeights.begin(), m_rowHeights.begin() + cell.firstRow, 0);
    const int height = std::accumulate(m_rowHeights.begin() + cell.firstRow, m_rowHeights.begin() + cell.lastRow + 1,
                                       0);
    // The x position follows the first spanned section, so cells scroll with the table.
    return QRect(sectionViewportPosition(cell.firstColumn), top, CellWidth(cell), height);
}

QSize DataGridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // The width comes from QHeaderView; the height is the sum of the row heights.
    size.setHeight(std::accumulate(m_rowHeights.begin(), m_rowHeights.end(), 0));
    return size;
}

bool DataGridHeader::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        Relayout();
    return QHeaderView::viewportEvent(event);
}

void DataGridHeader::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect area = event->rect();
    for (int i = 0; i < m_layout.Cells().size(); ++i) {
        const QRect rect = CellRect(i);
        // Cells whose spanned sections are all hidden have zero width and are skipped.
        if (rect.width() > 0 && rect.intersects(area))
            PaintCell(painter, m_layout.Cells()[i], rect);
    }
}

void DataGridHeader::PaintCell(QPainter& painter, const DataGridHeaderLayout::Cell& cell, const QRect& rect) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = cell.firstColumn;
    option.position = QStyleOptionHeader::Middle;
    // With its text cleared, the style draws only the section's frame and background; the text is
    // drawn below with its own wrap flags.
    option.text.clear();
    style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, this);
    painter.save();
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setClipRect(rect);
    painter.drawText(rect.adjusted(kPadding, kPadding, -kPadding, -kPadding), TextFlags(cell.text, rect.width()),
                     cell.text);
    painter.restore();
}
