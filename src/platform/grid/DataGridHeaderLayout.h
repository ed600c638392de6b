#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The cells of a multi-level column header. Each title is split on "|" into
// levels, top first; the header has as many rows as the longest title. A
// title's last level sits in the bottom row and the levels above it fill the
// rows from the top, the first of them stretching down when the title has
// fewer levels than the header. A level other than the last one shares its
// cell with the neighbouring visible columns whose titles begin with the same
// levels and lie in the same rows. Hidden columns have no cells.
class DataGridHeaderLayout
{
public:
    struct Cell
    {
        QString text;
        int firstColumn = 0;
        int lastColumn = 0;
        int firstRow = 0;
        int lastRow = 0;
    };

    void Build(const QStringList& titles, const QList<bool>& visible);

    int RowCount() const { return m_rows; }
    const QList<Cell>& Cells() const { return m_cells; }
    // The cell of a column in a row; -1 when the column has none there.
    int CellAt(int column, int row) const;

    static QStringList Levels(const QString& title);

private:
    int m_rows = 1;
    QList<Cell> m_cells;
};
