/*
 * Fills rows into a worksheet's XML by splicing text instead of rewriting the document. Scanner
 * reads the sheet once with QXmlStreamReader and records the character spans of the dimension, of
 * sheetData, and of each row and cell. RowWriter then builds new sheetData content that merges the
 * written rows into the existing ones by row number. Fill splices that content and a widened
 * dimension back into the original text, so everything outside those spans is kept apart from the
 * UTF-8 round trip. ColumnName and ColumnNumber convert between column letters and 1-based
 * numbers.
 */
#include "reports/kbk/TcSheetFiller.h"

#include "base/TcError.h"
#include "base/TcXmlText.h"

#include <QMap>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace {
// A half-open range of character offsets into the sheet text. start is at the '<' and end is just
// past the closing '>'.
struct Span
{
    qsizetype start = 0;
    qsizetype end = 0;
};

struct SheetRow
{
    int number = 0;
    Span whole;
    Span startTag;
    // A cell without an r attribute gets column 0.
    QList<std::pair<int, Span>> cells; // column, text
};

struct Scan
{
    QString prefix; // of the worksheet's own elements, "" or "x:"
    std::optional<Span> dimension;
    QString dimensionRef;
    std::optional<Span> sheetData;
    Span inner;
    QList<SheetRow> rows;
};

// Walks the tokens of the sheet, noting where elements start and end.
class Scanner
{
public:
    // Only a reference to xml is kept, and every span is an offset into it, so the text must
    // outlive the scanner and the spans.
    explicit Scanner(const QString& xml) : m_xml(xml), m_reader(xml) {}

    Scan Run()
    {
        Scan scan;
        // Rows never reach this loop, because ReadSheetData consumes the whole sheetData element
        // including its end tag.
        while (Next()) {
            if (!m_reader.isStartElement())
                continue;
            if (m_reader.name() == QLatin1String("dimension"))
                ReadDimension(scan);
            else if (m_reader.name() == QLatin1String("sheetData"))
                ReadSheetData(scan);
        }
        if (m_reader.hasError())
            throw TcError(QStringLiteral("Лист книги Excel повреждён: %1").arg(m_reader.errorString()));
        if (!scan.sheetData)
            throw TcError(QStringLiteral("В листе книги Excel нет данных листа"));
        return scan;
    }

private:
    // Stops on an invalid token or at the end of the document. A parse error then shows up in
    // hasError after the loop.
    bool Next() { return m_reader.readNext() != QXmlStreamReader::Invalid && !m_reader.atEnd(); }

    // Where the tag just read starts. The reader's offset is exact only at
    // the end of a tag (after text it has already looked ahead), and a tag
    // holds no other "<".
    qsizetype TagStart() const { return m_xml.lastIndexOf(QLatin1Char('<'), m_reader.characterOffset() - 1); }

    void ReadDimension(Scan& scan)
    {
        // The start is taken before skipCurrentElement moves the reader past the element.
        const qsizetype start = TagStart();
        scan.dimensionRef = m_reader.attributes().value(QStringLiteral("ref")).toString();
        // Skipping to the end tag makes the span cover both a self-closing dimension and one with
        // content.
        m_reader.skipCurrentElement();
        scan.dimension = Span{start, m_reader.characterOffset()};
    }

    void ReadSheetData(Scan& scan)
    {
        // The prefix of sheetData is reused for every element written later, so a sheet that uses
        // "x:" gets "x:row", "x:c" and so on.
        scan.prefix = m_reader.prefix().isEmpty() ? QString() : m_reader.prefix().toString() + QLatin1Char(':');
        const qsizetype start = TagStart();
        // For <sheetData/> this offset already equals the element's end, and Fill takes
        // inner.start == sheetData.end as that case.
        scan.inner.start = m_reader.characterOffset();
        // Every child start element is read as a row. ReadRow consumes up to the row's end tag, so
        // the end element that stops this loop belongs to sheetData itself.
        while (Next() && !m_reader.isEndElement()) {
            if (m_reader.isStartElement())
                scan.rows << ReadRow();
        }
        // inner ends at the '<' of </sheetData>.
        scan.inner.end = TagStart();
        scan.sheetData = Span{start, m_reader.characterOffset()};
    }

    SheetRow ReadRow()
    {
        SheetRow row;
        // A row without an r attribute gets number 0, so it sorts before every written row.
        row.number = m_reader.attributes().value(QStringLiteral("r")).toInt();
        row.whole.start = TagStart();
        row.startTag = Span{row.whole.start, m_reader.characterOffset()};
        // Each child is a cell. Its span runs from its '<' to past its end, so values and formulas
        // inside it are included.
        while (Next() && !m_reader.isEndElement()) {
            if (!m_reader.isStartElement())
                continue;
            const qsizetype start = TagStart();
            // Only the leading letters of the reference count: "C7" gives column 3.
            const int column = TcSheetFiller::ColumnNumber(m_reader.attributes().value(QStringLiteral("r")));
            m_reader.skipCurrentElement();
            row.cells.append({column, Span{start, m_reader.characterOffset()}});
        }
        // end lies just past </row>, or just past the '/>' of a self-closing row.
        row.whole.end = m_reader.characterOffset();
        return row;
    }

    const QString& m_xml;
    QXmlStreamReader m_reader;
};

// Builds the new content of sheetData from the sheet's rows and the written ones.
class RowWriter
{
public:
    RowWriter(const QString& xml, const QString& prefix) : m_xml(xml), m_prefix(prefix) {}

    // Walks the sheet rows as they appear and the written rows in key order. A written row
    // numbered before the current sheet row is emitted as a new row. One with the same number is
    // merged into that sheet row, and any left over follow the last sheet row. For example, with
    // sheet rows 1 and 7 and written rows 6–8, row 1 is copied, 6 is new, 7 is merged and 8 is
    // new.
    QString Inner(const QList<SheetRow>& sheetRows, const QMap<int, TcSheetFiller::Row>& written) const
    {
        QString out;
        auto next = written.cbegin();
        for (const SheetRow& row : sheetRows) {
            for (; next != written.cend() && next.key() < row.number; ++next)
                out += NewRow(next.key(), next.value());
            if (next != written.cend() && next.key() == row.number)
                out += MergedRow(row, (next++).value());
            else
                out += Text(row.whole);
        }
        for (; next != written.cend(); ++next)
            out += NewRow(next.key(), next.value());
        return out;
    }

private:
    QString Text(Span span) const { return m_xml.mid(span.start, span.end - span.start); }

    QString NewRow(int number, const TcSheetFiller::Row& cells) const
    {
        return Tag(QStringLiteral("row r=\"%1\"").arg(number)) + Cells(number, cells) + End(QStringLiteral("row"));
    }

    // Keeps the row's attributes and its cells right of the written ones.
    QString MergedRow(const SheetRow& row, const TcSheetFiller::Row& cells) const
    {
        QString start = Text(row.startTag);
        // A self-closing row is reopened so that cells can go inside it: <row r="6" /> becomes
        // <row r="6">.
        if (start.endsWith(QLatin1String("/>")))
            start = start.chopped(2).trimmed() + QLatin1Char('>');
        QString out = start + Cells(row.number, cells);
        // Sheet cells in columns up to the number of written cells are dropped, including those
        // with column 0. The rest follow the written cells, so the column order holds. With six
        // written cells, G6 is kept and C6 is replaced.
        for (const auto& [column, span] : row.cells) {
            if (column > cells.size())
                out += Text(span);
        }
        return out + End(QStringLiteral("row"));
    }

    QString Cells(int number, const TcSheetFiller::Row& cells) const
    {
        QString out;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            // Written cells start at column A: i = 0 on row 6 gives the reference "A6".
            const QString reference = TcSheetFiller::ColumnName(int(i) + 1) + QString::number(number);
            out += CellXml(reference, cells[i]);
        }
        return out;
    }

    QString CellXml(const QString& reference, const TcSheetFiller::Cell& cell) const
    {
        // Control characters are removed before escaping, as XML 1.0 cannot carry most of them.
        // toHtmlEscaped then turns &, <, > and quotes into entities.
        const QString text = TcXmlText::WithoutControls(cell.text).toHtmlEscaped();
        QString start = QStringLiteral("c r=\"%1\"").arg(reference);
        if (cell.style >= 0)
            start += QStringLiteral(" s=\"%1\"").arg(cell.style);
        // A number cell carries its text in v with no t attribute, so the text has to be a plain
        // number such as "12.50".
        if (cell.number)
            return Tag(start) + Tag(QStringLiteral("v")) + text + End(QStringLiteral("v")) + End(QStringLiteral("c"));
        // Leading or trailing spaces get xml:space="preserve", because without it the spaces may
        // be dropped when read.
        const bool keepSpaces = cell.text != cell.text.trimmed();
        return Tag(start + QStringLiteral(" t=\"inlineStr\"")) + Tag(QStringLiteral("is"))
               + Tag(keepSpaces ? QStringLiteral("t xml:space=\"preserve\"") : QStringLiteral("t")) + text
               + End(QStringLiteral("t")) + End(QStringLiteral("is")) + End(QStringLiteral("c"));
    }

    QString Tag(const QString& body) const { return QLatin1Char('<') + m_prefix + body + QLatin1Char('>'); }
    QString End(const QString& name) const { return QStringLiteral("</") + m_prefix + name + QLatin1Char('>'); }

    const QString& m_xml;
    QString m_prefix;
};

struct Area
{
    int firstColumn, firstRow, lastColumn, lastRow;
};

// Skips the column letters: "AB12" gives 12. A reference without digits gives 0.
int RowNumber(QStringView reference)
{
    qsizetype i = 0;
    while (i < reference.size() && reference[i].isLetter())
        ++i;
    return reference.mid(i).toInt();
}

// The dimension reference widened to the written area.
QString Widened(const QString& reference, const Area& written)
{
    // A single-cell reference such as "B2" has no colon, so the first and last corners are the
    // same cell.
    const QStringList corners = reference.split(QLatin1Char(':'));
    const QString last = corners.last();
    // Takes the smaller first corner and the larger last corner. With ref "A1:D5" and the written
    // area A6:F10, the result is "A1:F10".
    const Area area{std::min(TcSheetFiller::ColumnNumber(corners.first()), written.firstColumn),
                    std::min(RowNumber(corners.first()), written.firstRow),
                    std::max(TcSheetFiller::ColumnNumber(last), written.lastColumn),
                    std::max(RowNumber(last), written.lastRow)};
    return TcSheetFiller::ColumnName(area.firstColumn) + QString::number(area.firstRow) + QLatin1Char(':')
           + TcSheetFiller::ColumnName(area.lastColumn) + QString::number(area.lastRow);
}
}

QByteArray TcSheetFiller::Fill(const QByteArray& sheetXml, int firstRow, const QList<Row>& rows)
{
    const QString xml = QString::fromUtf8(sheetXml);
    // The sheet is parsed before the empty check, so a damaged sheet, or one without sheetData,
    // throws even when no rows are given.
    const Scan scan = Scanner(xml).Run();
    if (rows.isEmpty())
        return sheetXml;
    QMap<int, Row> written;
    // Starting at 1 keeps column A in the widened area even when every row is empty.
    int columns = 1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Row i goes to sheet row firstRow + i, so with firstRow 6 the third row lands on row 8.
        written.insert(firstRow + int(i), rows[i]);
        columns = std::max(columns, int(rows[i].size()));
    }
    const QString inner = RowWriter(xml, scan.prefix).Inner(scan.rows, written);

    QString out = xml;
    // From the back, so that earlier offsets stay valid.
    if (scan.sheetData->end == scan.inner.start) // <sheetData/>
        out.replace(scan.sheetData->start, scan.sheetData->end - scan.sheetData->start,
                    QStringLiteral("<%1sheetData>%2</%1sheetData>").arg(scan.prefix, inner));
    else
        out.replace(scan.inner.start, scan.inner.end - scan.inner.start, inner);
    // The dimension's span is used unchanged after sheetData has been replaced. That holds while
    // the dimension lies before sheetData in the text.
    if (scan.dimension) {
        // The written area runs from column 1 to the widest row, and from firstRow to the last
        // written row. Three rows from row 6 cover rows 6–8.
        const Area area{1, firstRow, columns, firstRow + int(rows.size()) - 1};
        out.replace(scan.dimension->start, scan.dimension->end - scan.dimension->start,
                    QStringLiteral("<%1dimension ref=\"%2\"/>").arg(scan.prefix, Widened(scan.dimensionRef, area)));
    }
    return out.toUtf8();
}

QString TcSheetFiller::ColumnName(int column)
{
    QString name;
    // Uses bijective base 26: 1 gives A, 26 gives Z, 27 gives AA and 28 gives AB. Zero or a
    // negative number gives an empty name.
    for (; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

int TcSheetFiller::ColumnNumber(QStringView reference)
{
    int column = 0;
    // Reads letters up to the first non-letter, ignoring case: "ab12" gives 1 × 26 + 2 = 28. An
    // empty reference, or one that starts with a digit, gives 0.
    for (QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.toUpper().unicode() - u'A' + 1);
    }
    return column;
}
