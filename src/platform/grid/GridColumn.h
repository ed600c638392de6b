#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// What the footer row shows under a column.
enum class FooterKind { None, Static, Sum };

// How an editable cell is edited in place. Text and Numeric: a line (the
// grid's text normaliser of the field applies when the text is taken);
// PickList: a drop-down of pickList that also takes typed text; Ellipsis: a
// line with a "..." button always shown beside it (ellipsisClicked);
// EditButton: no typing, only the button (editButtonClicked). None on an
// editable column means Text.
enum class EditorKind { None, Text, Numeric, PickList, Ellipsis, EditButton };

// One column of a DataGrid, addressed by the name of its field. The title
// holds its header levels separated by "|", top first.
struct GridColumn
{
    QString field;
    QString title;
    int width = 64;
    // False: the values never widen the column (long names are cut and the
    // columns beside stay in sight); the title and the footer still do.
    bool fitToValues = true;
    bool visible = true;
    // "" shows the default form of the value, "0.00" money (TcDisplayFormat).
    QString displayFormat;

    // Read-only columns refuse in-place editing; an editable column is
    // edited where the grid's cell rule allows it.
    bool readOnly = true;
    EditorKind editor = EditorKind::None;
    QStringList pickList; // EditorKind::PickList, already in the user's format
    int maxLength = 0;    // of the typed text; 0: no limit

    FooterKind footer = FooterKind::None;
    QString footerText;   // FooterKind::Static
    QString footerFormat; // FooterKind::Sum, as displayFormat
    Qt::Alignment footerAlign = Qt::AlignRight | Qt::AlignVCenter;

    // A read-only column with the other settings at their defaults.
    static GridColumn Of(const QString& field, const QString& title, int width)
    {
        GridColumn column;
        column.field = field;
        column.title = title;
        column.width = width;
        return column;
    }
};

// The look of one cell; an invalid colour keeps the grid's own.
struct CellLook
{
    QColor background;
    QColor foreground;
    bool bold = false;
};
