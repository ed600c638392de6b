#pragma once

#include "platform/grid/DataGridHeaderLayout.h"

#include <QHeaderView>
#include <QList>
#include <QRect>

// The horizontal header of a DataGrid: multi-level titles (DataGridHeaderLayout)
// painted as spanning cells with word-wrapped text. Each row is as high as
// its tallest text needs at the current column widths; a cell spanning rows
// that need more gets the difference in its top row.
class DataGridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit DataGridHeader(QWidget* parent = nullptr);

    void SetTitles(const QStringList& titles);
    // Lays the cells out again (columns shown or hidden, widths, font).
    void Relayout();

    const DataGridHeaderLayout& Layout() const { return m_layout; }
    QList<int> RowHeights() const { return m_rowHeights; }
    // The cell's rectangle in the header's viewport.
    QRect CellRect(int cell) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int CellWidth(const DataGridHeaderLayout::Cell& cell) const;
    int TextFlags(const QString& text, int width) const;
    int TextHeight(const QString& text, int width) const;
    void ComputeRowHeights();
    void PaintCell(QPainter& painter, const DataGridHeaderLayout::Cell& cell, const QRect& rect) const;

    QStringList m_titles;
    DataGridHeaderLayout m_layout;
    QList<int> m_rowHeights;
};
