#pragma once

#include "base/TcNumericLocale.h"

#include <QHash>
#include <QSet>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// A workbook written with libxlsxwriter into a file, with the cell styles of
// the printed calculation. Texts are written without the control characters
// an Office Open XML file cannot hold. Every failure of the library raises
// TcError; Close finishes the file, the destructor only frees it.
// The library keeps one row of a sheet in memory (its constant memory mode,
// texts written inline), so the memory does not grow with the rows: each
// sheet is written row after row, a row's height set while it is the
// current one, and a block of cells over several rows merged by MergeWritten
// once its last row is reached. The library writes numbers with the C
// library's formatting: while the book lives, its thread formats them with a
// point whatever the user's locale, so the book must be made, written and
// closed on one thread.
class TcXlsxBook
{
public:
    enum Style {
        Plain,   // text, wrapped
        Bold,    // text, bold
        Title,   // a sheet's title: bold, larger
        Header,  // a column title: bold, centred, wrapped, framed
        Cell,    // a table text: wrapped, framed
        Centred, // a table text centred: the line codes
        Heading, // a site heading within a table: bold, framed, shaded
        Total,   // a totals label: bold, framed
    };

    // `tmpFolder` holds the library's own temporary files.
    TcXlsxBook(const QString& path, const QString& tmpFolder);
    ~TcXlsxBook();
    TcXlsxBook(const TcXlsxBook&) = delete;
    TcXlsxBook& operator=(const TcXlsxBook&) = delete;

    // A new sheet; a name already taken gets " (2)", " (3)"... appended.
    lxw_worksheet* AddSheet(const QString& name);
    // Finishes the file and makes sure it is whole: the library does not
    // report a failed write of its own temporary files (a full disk, a file
    // size limit), which would leave a cut part in the workbook.
    void Close();

    lxw_format* Format(Style style);
    // A framed number with the given decimals (2 for an amount: "0.00").
    lxw_format* NumberFormat(int decimals, bool bold = false);

    void Text(lxw_worksheet* sheet, int row, int column, const QString& text, Style style = Plain);
    void Number(lxw_worksheet* sheet, int row, int column, double value, int decimals, bool bold = false);
    void Blank(lxw_worksheet* sheet, int row, int column, Style style = Cell);
    // A formula with the value the program computed as its cached result.
    void Formula(lxw_worksheet* sheet, int row, int column, const QString& formula, double value, int decimals);
    // A text over cells of one row; a single cell is written plainly.
    void Merge(lxw_worksheet* sheet, int firstRow, int firstColumn, int lastRow, int lastColumn, const QString& text,
               Style style);
    // Merges a block whose cells are already written (the text in its first
    // cell, the others blank in the same style), the current row being its
    // last one.
    void MergeWritten(lxw_worksheet* sheet, int firstRow, int firstColumn, int lastRow, int lastColumn,
                      const QString& text, Style style);
    // The height of a row in points, set while it is the current row.
    void Row(lxw_worksheet* sheet, int row, double height);
    // The width of the columns in characters.
    void Columns(lxw_worksheet* sheet, int first, int last, double width);

    // The cell's name: Cell(0, 0) is "A1".
    static QString CellName(int row, int column);
    static QString ColumnName(int column);
    // Throws TcError naming the library's reason unless `error` is success.
    static void Check(int error, const QString& what);
    // The decimals a mass or coefficient is shown with: those of its value
    // normalised to 14 significant digits, at most 15.
    static int Decimals(double value);
    // The height in points of a row that shows the text wrapped in a column
    // of the given width in characters.
    static double TextHeight(const QString& text, double width);

private:
    lxw_format* NewFormat(Style style);
    static QString Reason(int error);

    // First: in effect before the book is made and until it is freed.
    TcNumericLocale m_pointNumbers;
    lxw_workbook* m_book = nullptr;
    QString m_path;
    QByteArray m_tmpFolder;
    QHash<int, lxw_format*> m_styles;
    QHash<int, lxw_format*> m_numbers;
    QSet<QString> m_sheetNames;
};
