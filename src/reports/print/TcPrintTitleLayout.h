#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The cells of multi-level column titles ("Установл.|ПДВ|4": the levels
// separated by "|", the last one the column number of the official form)
// laid over as many rows as the deepest title has levels. The number sits on
// the last row; a title of fewer levels stretches its last level but one
// down to the row above the numbers; neighbours whose leading levels agree
// share one cell across their columns.
class TcPrintTitleLayout
{
public:
    struct Cell
    {
        int firstRow = 0;
        int lastRow = 0;
        int firstColumn = 0;
        int lastColumn = 0;
        QString text;

        bool operator==(const Cell&) const = default;
    };

    explicit TcPrintTitleLayout(const QStringList& titles);

    int Depth() const { return m_depth; }
    // Row by row, left to right.
    const QList<Cell>& Cells() const { return m_cells; }

private:
    struct Place
    {
        int first = 0;
        int last = 0;
        QString key; // the levels up to this one
        QString text;
    };
    static QList<Place> Places(const QStringList& levels, int depth);
    const Place* StartingAt(int column, int row) const;

    int m_depth = 1;
    QList<QList<Place>> m_places; // by column
    QList<Cell> m_cells;
};
