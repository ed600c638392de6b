#pragma once

#include "platform/grid/GridColumn.h"

#include <QColor>

// The colours of the data-entry grids: what the user types (white), the
// permitted amounts (green), what comes from a choice or a reference
// (yellow), what the program computes (blue) and a warning (orange); each a
// shade darker on the current row.
class TcCellTint
{
public:
    enum Tint { White, Green, Yellow, Blue, Orange };

    static QColor Color(Tint tint, bool current = false);
    static CellLook Look(Tint tint, bool current);
};
