#pragma once

#include "platform/grid/GridColumn.h"

#include <QList>
#include <QString>
#include <QStringList>

// How a message names a grid column to the user: its header levels read as
// one name, then the column's number, as the printed form numbers it:
// "«Установл. ПДВ» (столбец 4)".
class GridColumnCaption
{
public:
    static QString Of(const GridColumn& column);
    // The captions of the columns of the fields, in the order given; a field
    // without a column is named as it is.
    static QStringList Of(const QList<GridColumn>& columns, const QStringList& fields);
};
