/*
 * Turns multi-level column titles into merged header cells in two passes. Places gives each level
 * of one title the rows it covers. The constructor then walks the rows left to right, widening a
 * cell over the following columns while they carry the same level prefix ending on the same row.
 */
#include "reports/print/TcPrintTitleLayout.h"

#include <algorithm>

TcPrintTitleLayout::TcPrintTitleLayout(const QStringList& titles)
{
    for (const QString& title : titles)
        m_depth = std::max(m_depth, int(title.count(QLatin1Char('|'))) + 1);
    for (const QString& title : titles)
        m_places << Places(title.split(QLatin1Char('|')), m_depth);
    for (int row = 0; row < m_depth; ++row) {
        for (int column = 0; column < m_places.size();) {
            const Place* place = StartingAt(column, row);
            // No place starts here when a taller cell from an earlier row already covers this
            // column.
            if (!place) {
                ++column;
                continue;
            }
            int last = column;
            for (const Place* next;
                 (next = StartingAt(last + 1, row)) && next->key == place->key && next->last == place->last;)
                ++last;
            m_cells << Cell{row, place->last, column, last, place->text};
            column = last + 1;
        }
    }
}

QList<TcPrintTitleLayout::Place> TcPrintTitleLayout::Places(const QStringList& levels, int depth)
{
    const int count = int(levels.size());
    QList<Place> places;
    for (int i = 0; i < count; ++i) {
        Place place{i, i, levels.mid(0, i + 1).join(QLatin1Char('|')), levels[i]};
        // At depth 3, "A|B|4" puts A, B and 4 on rows 0, 1 and 2; "B|4" stretches B over rows 0 to
        // 1; a lone "1" spans rows 0 to 2.
        if (i == count - 1) {
            place.first = count == 1 ? 0 : depth - 1;
            place.last = depth - 1;
        } else if (i == count - 2) {
            place.last = depth - 2;
        }
        places << place;
    }
    return places;
}

const TcPrintTitleLayout::Place* TcPrintTitleLayout::StartingAt(int column, int row) const
{
    if (column >= m_places.size())
        return nullptr;
    for (const Place& place : m_places[column]) {
        if (place.first == row)
            return &place;
    }
    return nullptr;
}
