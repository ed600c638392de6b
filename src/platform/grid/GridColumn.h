#pragma once

#include <QColor>
#include <QString>

// What the footer row shows under a column.
enum class FooterKind { None, Static, Sum };

// One column of a DataGrid, addressed by the name of its field. The title
// holds its header levels separated by "|", top first.
struct GridColumn
{
    QString field;
    QString title;
    int width = 64;
    bool visible = true;
    // "" shows the default form of the value, "0.00" money (TcDisplayFormat).
    QString displayFormat;

    FooterKind footer = FooterKind::None;
    QString footerText;   // FooterKind::Static
    QString footerFormat; // FooterKind::Sum, as displayFormat
    Qt::Alignment footerAlign = Qt::AlignRight | Qt::AlignVCenter;
};

// The look of one cell; an invalid colour keeps the grid's own.
struct CellLook
{
    QColor background;
    QColor foreground;
    bool bold = false;
};
