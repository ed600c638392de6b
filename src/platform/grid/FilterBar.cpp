/*
 * Shows one line edit for each visible grid column, lined up under the header sections and
 * scrolling with them. The edits live in a child strip placed over the header's viewport, and
 * Relayout puts each edit at its section's viewport position. Relayout runs on column resizes,
 * horizontal scrolling, header geometry changes, and moves, resizes or shows of the grid and of
 * the header viewport. rebuild recreates the edits from the grid's columns and keeps their texts
 * by field. Any edit change emits filtersChanged with all texts in box order.
 */
#include "platform/grid/FilterBar.h"

#include "platform/grid/DataGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

FilterBar::FilterBar(DataGrid* grid, QWidget* parent) : QWidget(parent), m_grid(grid), m_strip(new QWidget(this))
{
    setObjectName(QStringLiteral("filterBar"));
    // Ignored horizontally, so the bar never forces the grid wider; the height is fixed at a line
    // edit's.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    if (!grid)
        return;
    QTableView* view = grid->view();
    connect(grid, &DataGrid::columnResized, this, &FilterBar::Relayout);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &FilterBar::Relayout);
    connect(view->horizontalHeader(), &QHeaderView::geometriesChanged, this, &FilterBar::Relayout);
    // The header's viewport moves when the row numbers appear or the frame changes.
    grid->installEventFilter(this);
    view->horizontalHeader()->viewport()->installEventFilter(this);
    rebuild();
}

FilterBar::~FilterBar() = default;

void FilterBar::setWidthDelta(int lastDelta, int otherDelta)
{
    m_lastDelta = lastDelta;
    m_otherDelta = otherDelta;
    Relayout();
}

void FilterBar::rebuild()
{
    // Texts are read by field before the edits are deleted, so a column that stays visible keeps
    // its filter and a newly shown one starts empty.
    QStringList kept;
    for (const QString& field : m_fields)
        kept << box(field)->text();
    const QStringList oldFields = m_fields;
    qDeleteAll(m_boxes);
    m_boxes.clear();
    m_fields.clear();
    m_columns.clear();
    if (!m_grid)
        return;
    QWidget* previous = nullptr;
    const QList<GridColumn>& columns = m_grid->columns();
    for (int c = 0; c < columns.size(); ++c) {
        const GridColumn& column = columns[c];
        if (!m_grid->isColumnVisible(column.field))
            continue;
        auto* edit = new QLineEdit(m_strip);
        edit->setObjectName(QStringLiteral("edtFilter_") + column.field);
        edit->setAccessibleName(QStringLiteral("Фильтр: ") + Caption(column.title));
        const int old = oldFields.indexOf(column.field);
        if (old >= 0)
            edit->setText(kept[old]);
        connect(edit, &QLineEdit::textChanged, this, &FilterBar::OnTextChanged);
        // Tab walks the boxes from left to right.
        if (previous)
            setTabOrder(previous, edit);
        previous = edit;
        edit->show();
        m_boxes << edit;
        m_fields << column.field;
        // The grid column index is kept because sectionViewportPosition needs it, while m_boxes
        // holds only the visible columns.
        m_columns << c;
    }
    updateGeometry();
    Relayout();
}

QStringList FilterBar::texts() const
{
    QStringList result;
    for (const QLineEdit* edit : m_boxes)
        result << edit->text();
    return result;
}

QLineEdit* FilterBar::box(const QString& field) const
{
    const int index = m_fields.indexOf(field);
    return index < 0 ? nullptr : m_boxes[index];
}

QSize FilterBar::sizeHint() const
{
    // The height is a default line edit's; the width is left to the layout.
    return {0, QLineEdit().sizeHint().height()};
}

QSize FilterBar::minimumSizeHint() const
{
    return sizeHint();
}

bool FilterBar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        Relayout();
        break;
    default:
        break;
    }
    // The bar never consumes an event itself; it only relays the layout and passes the event on.
    return QWidget::eventFilter(watched, event);
}

void FilterBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Relayout();
}

void FilterBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Relayout();
}

// Boxes sit where the header shows their columns; the strip spans exactly
// the header's visible part, so a column scrolled away takes its box along.
void FilterBar::Relayout()
{
    if (!m_grid)
        return;
    const QHeaderView* header = m_grid->view()->horizontalHeader();
    const QWidget* headerArea = header->viewport();
    const QWidget* top = window();
    // The strip's left edge is the header viewport's x minus the bar's own x, both mapped into the
    // shared window. When the two are in different windows, the offset is 0.
    const int left = headerArea->window() == top ? headerArea->mapTo(top, QPoint()).x() - mapTo(top, QPoint()).x() : 0;
    // The width is clamped to both the viewport's width and the part of the bar that remains, and
    // it is never negative.
    m_strip->setGeometry(left, 0, std::max(0, std::min(headerArea->width(), width() - left)), height());
    for (int i = 0; i < m_boxes.size(); ++i) {
        // Example: a 150-pixel column with otherDelta 2 gets a 148-pixel box. The last box uses
        // lastDelta instead.
        const int delta = i + 1 == m_boxes.size() ? m_lastDelta : m_otherDelta;
        const int boxWidth = std::max(0, m_grid->columnWidth(m_fields[i]) - delta);
        // Positions are relative to the header viewport, whose origin the strip shares, so
        // sections scrolled away land outside the strip and are clipped.
        m_boxes[i]->setGeometry(header->sectionViewportPosition(m_columns[i]), 0, boxWidth, height());
    }
}

void FilterBar::OnTextChanged()
{
    Q_EMIT filtersChanged(texts());
}

// The header levels joined into one caption.
QString FilterBar::Caption(const QString& title)
{
    // Empty levels are dropped, so "A||B" becomes "A B".
    return title.split(QLatin1Char('|'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}
