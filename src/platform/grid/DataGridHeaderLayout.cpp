/*
 * Turns column titles into header cells in two passes: the first counts the rows from the visible
 * titles only, the second places each visible column's levels into rows and merges a level into
 * the previous visible column's cell when both titles begin with the same levels. CellAt then
 * finds a cell by scanning that list.
 */
#include "platform/grid/DataGridHeaderLayout.h"

#include <algorithm>

QStringList DataGridHeaderLayout::Levels(const QString& title)
{
    // QString::split keeps empty parts, so an empty title is one empty level and "A||B" has three
    // levels.
    return title.split(QLatin1Char('|'));
}

void DataGridHeaderLayout::Build(const QStringList& titles, const QList<bool>& visible)
{
    m_cells.clear();
    // Starts at one row, so the header has a row even when no column is visible.
    m_rows = 1;
    QList<QStringList> levels;
    for (int c = 0; c < titles.size(); ++c) {
        levels << Levels(titles[c]);
        if (visible.value(c, true))
            m_rows = std::max(m_rows, static_cast<int>(levels.last().size()));
    }

    // Cells of the previous visible column by level, for sharing.
    QList<int> previous;
    int previousColumn = -1;
    for (int c = 0; c < titles.size(); ++c) {
        if (!visible.value(c, true))
            continue;
        const QStringList& own = levels[c];
        const int count = static_cast<int>(own.size());
        // Example with 3 rows and title "A|B": offset is 1, so A spans rows 0 to 1 and B sits in
        // row 2.
        const int offset = m_rows - count;
        QList<int> current;
        for (int level = 0; level < count; ++level) {
            const int firstRow = level == 0 ? 0 : level + offset;
            const int lastRow = level + offset;
            const bool last = level == count - 1;
            // A last level is never shared. With titles "A|X" then "A|Y" in two rows, the cell A
            // gets lastColumn 1, while X and Y stay separate cells.
            const int shared = last || previousColumn < 0 ? -1 : previous.value(level, -1);
            if (shared >= 0 && m_cells[shared].firstRow == firstRow && m_cells[shared].lastRow == lastRow
                && levels[previousColumn].mid(0, level + 1) == own.mid(0, level + 1)
                && level < levels[previousColumn].size() - 1) {
                m_cells[shared].lastColumn = c;
                current << shared;
                continue;
            }
            m_cells.append(Cell{own[level], c, c, firstRow, lastRow});
            current << static_cast<int>(m_cells.size()) - 1;
        }
        previous = current;
        previousColumn = c;
    }
}

int DataGridHeaderLayout::CellAt(int column, int row) const
{
    for (int i = 0; i < m_cells.size(); ++i) {
        const Cell& cell = m_cells[i];
        if (column >= cell.firstColumn && column <= cell.lastColumn && row >= cell.firstRow && row <= cell.lastRow)
            return i;
    }
    return -1;
}
