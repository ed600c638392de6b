#pragma once

#include <QStringList>

class QFontMetrics;
struct GridColumn;

// The width a column needs to show what it holds without cutting it: its
// given width at least, and wide enough for its widest value, its footer
// text and the longest word of its own title (the level just above the
// column number, which no neighbour shares), so figures are never shortened
// and titles break between words. Widths given in pixels were chosen for a
// smaller system font than the desktops this program runs on.
class GridColumnFit
{
public:
    static int Width(const GridColumn& column, const QStringList& values, const QString& footer,
                     const QFontMetrics& cells, const QFontMetrics& header);
    // The same with the footer in a font of its own (a bold footer is wider).
    static int Width(const GridColumn& column, const QStringList& values, const QString& footer,
                     const QFontMetrics& cells, const QFontMetrics& header, const QFontMetrics& footerFont);

    // The words of the column's own title level.
    static QStringList OwnTitleWords(const QString& title);
};
