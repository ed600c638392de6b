/*
 * Builds and shows the status-line notice that negative amounts were replaced with 0, naming the
 * affected grid columns by their captions.
 */
#include "views/TcClearedNegatives.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumnCaption.h"
#include "platform/widgets/TcStatusLine.h"

QString TcClearedNegatives::Text(const QStringList& captions)
{
    // The singular wording is used for exactly one caption; e.g. two captions A and B give the
    // plural text ending in "A, B.".
    const QString text = captions.size() == 1 ? QStringLiteral("Отрицательное значение заменено на 0: %1.")
                                              : QStringLiteral("Отрицательные значения заменены на 0: %1.");
    return text.arg(captions.join(QStringLiteral(", ")));
}

void TcClearedNegatives::Report(const QWidget* view, const DataGrid& grid, const QStringList& fields)
{
    // No notice is shown when nothing was cleared; the field names are turned into the grid's
    // column captions first.
    if (!fields.isEmpty())
        TcStatusLine::Show(view, Text(GridColumnCaption::Of(grid.columns(), fields)));
}
