/*
 * Paints the footer row so that it lines up with the table's columns. It repaints whenever a
 * section is resized, a header's geometry changes or the table scrolls sideways. Each paint walks
 * the model's columns and skips hidden ones. It places each cell at the viewport's left edge plus
 * the column's viewport position, then fills it, frames it and draws the elided text. A tooltip
 * event shows the whole text of the cell under the pointer.
 */
#include "platform/grid/DataGridFooter.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>

namespace {
constexpr int kPadding = 3;
}

DataGridFooter::DataGridFooter(QTableView* table, QWidget* parent)
    : QWidget(parent), m_table(table), m_color(0xD1, 0xEB, 0xFF)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const auto repaint = [this] { update(); };
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(table->horizontalHeader(), &QHeaderView::geometriesChanged, this, repaint);
    connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    // A wider or narrower row header moves the viewport, and the cells must move with it.
    connect(table->verticalHeader(), &QHeaderView::geometriesChanged, this, repaint);
}

void DataGridFooter::SetCells(const QStringList& texts, const QList<Qt::Alignment>& alignments)
{
    m_texts = texts;
    m_alignments = alignments;
    update();
}

void DataGridFooter::SetColor(const QColor& color)
{
    m_color = color;
    update();
}

void DataGridFooter::SetBold(bool bold)
{
    QFont own = font();
    own.setBold(bold);
    setFont(own);
    // Bold can change the text height, so the layout is asked to read sizeHint again.
    updateGeometry();
}

QSize DataGridFooter::sizeHint() const
{
    // The width is nominal under the Expanding policy. The height is one text line plus padding
    // above and below plus 2; a 16 px font gives 24.
    return QSize(100, fontMetrics().height() + 2 * kPadding + 2);
}

void DataGridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // Columns are placed where the table's viewport shows them.
    const int left = ViewportLeft();
    // The clip keeps cells scrolled past the viewport's left edge from painting under the row
    // header.
    painter.setClipRect(QRect(left, 0, m_table->viewport()->width(), height()));
    const QColor grid = palette().color(QPalette::Mid);
    for (int c = 0; m_table->model() && c < m_table->model()->columnCount(); ++c) {
        if (m_table->isColumnHidden(c))
            continue;
        const QRect cell = CellRect(c, left);
        painter.fillRect(cell, m_color);
        painter.setPen(grid);
        // The frame is shrunk by one pixel so it lies inside the cell's own rectangle.
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        // Elided like the cells above, never cut to its last digits.
        const QRect text = cell.adjusted(kPadding, 0, -kPadding, 0);
        // A column with no alignment set is right-aligned and vertically centred; one with no text
        // shows nothing.
        painter.drawText(text, static_cast<int>(m_alignments.value(c, Qt::AlignRight | Qt::AlignVCenter)),
                         fontMetrics().elidedText(m_texts.value(c), Qt::ElideRight, text.width()));
    }
}

QRect DataGridFooter::CellRect(int column, int left) const
{
    return QRect(left + m_table->columnViewportPosition(column), 0, m_table->columnWidth(column), height());
}

int DataGridFooter::ViewportLeft() const
{
    // This is the gap between the two widgets' origins in window coordinates. A viewport at x 30
    // and a footer at x 0 give 30.
    return m_table->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
}

// The whole text of a cell too narrow for it.
bool DataGridFooter::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !m_table->model())
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int left = ViewportLeft();
    for (int c = 0; c < m_table->model()->columnCount(); ++c) {
        // Hidden columns and empty texts never get a tooltip.
        if (!m_table->isColumnHidden(c) && CellRect(c, left).contains(help->pos()) && !m_texts.value(c).isEmpty()) {
            QToolTip::showText(help->globalPos(), m_texts.value(c), this);
            return true;
        }
    }
    // Outside any text cell, a tooltip shown earlier is hidden, and the event counts as handled so
    // the base class shows none.
    QToolTip::hideText();
    event->ignore();
    return true;
}
