#pragma once

#include <QByteArray>

// Edits the styles part of a workbook in place: a cell format is appended to
// the cell formats (cellXfs), everything else stays byte for byte as it was.
class TcXlsxStyles
{
public:
    // The built-in number format "0.00".
    static constexpr int kTwoDecimals = 2;

    // Appends a cell format with the built-in number format `numberFormat`
    // and the workbook's first font, fill and border; returns its index for
    // the cells' s attribute. Throws TcError when the part has no cell formats.
    static int AddNumberFormat(QByteArray& styles, int numberFormat);
};
