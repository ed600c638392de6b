#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Writes rows of cells into the XML of a worksheet part, editing its text
// in place so that everything else (namespace prefixes, merged ranges,
// column widths, other rows) stays byte for byte as it was. Cells go from
// column A on, as numbers or as inline strings, each with a cell format if given. A written row that the
// sheet already has keeps its attributes and its cells right of the written
// ones; the dimension, if present, is widened to cover the new rows.
class TcSheetFiller
{
public:
    struct Cell
    {
        QString text;
        bool number = false;
        int style = -1; // index into the workbook's cell formats; -1: none
    };
    using Row = QList<Cell>;

    // Rows[i] goes to sheet row firstRow + i (1-based). Throws TcError when
    // the sheet's XML cannot be read.
    static QByteArray Fill(const QByteArray& sheetXml, int firstRow, const QList<Row>& rows);

    // 1 -> "A", 27 -> "AA".
    static QString ColumnName(int column);
    // "AB12" -> 28.
    static int ColumnNumber(QStringView reference);
};
