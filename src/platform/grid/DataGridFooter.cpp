#include "platform/grid/DataGridFooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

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
    updateGeometry();
}

QSize DataGridFooter::sizeHint() const
{
    return QSize(100, fontMetrics().height() + 2 * kPadding + 2);
}

void DataGridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // Columns are placed where the table's viewport shows them.
    const QWidget* viewport = m_table->viewport();
    const int left = viewport->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    painter.setClipRect(QRect(left, 0, viewport->width(), height()));
    const QColor grid = palette().color(QPalette::Mid);
    for (int c = 0; c < m_table->model()->columnCount(); ++c) {
        if (m_table->isColumnHidden(c))
            continue;
        const QRect cell(left + m_table->columnViewportPosition(c), 0, m_table->columnWidth(c), height());
        painter.fillRect(cell, m_color);
        painter.setPen(grid);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        painter.drawText(cell.adjusted(kPadding, 0, -kPadding, 0),
                         static_cast<int>(m_alignments.value(c, Qt::AlignRight | Qt::AlignVCenter)), m_texts.value(c));
    }
}
