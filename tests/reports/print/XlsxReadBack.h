/*
 * Reads a written workbook back for tests: each sheet in workbook order with its cells, merged
 * ranges, page setup, header, footer and print titles. The constructor needs the order it uses:
 * shared strings and styles are read first, because ReadSheet resolves string indexes and style
 * indexes through them while ReadWorkbook reads each sheet as it meets it. Part gives any other
 * part by name, read from the file at the saved path.
 */
#pragma once

#include "reports/ZipPart.h"

#include <QFile>
#include <QMap>
#include <QStringList>
#include <QXmlStreamReader>

// A workbook read back part by part with libzip and QXmlStreamReader: the
// sheets in order with their cells (shared and inline strings, number formats
// by code), merged ranges, page setup, header and footer, and the print
// titles of the workbook.
class XlsxReadBack
{
public:
    struct Cell
    {
        QString text;      // a text cell's text
        // Any type other than "s", "str" or "inlineStr" is read as a number.
        double number = 0; // a number cell's value (a formula's cached result)
        bool isNumber = false;
        // Looked up through the cell's style index.
        QString format; // the number format's code; "General" by default
        QString formula;
    };
    struct Sheet
    {
        QString name;
        QMap<QString, Cell> cells; // by reference, "B6"
        // Ranges as written, such as "A1:B1".
        QStringList merges;
        QMap<QString, QString> pageSetup; // attributes of <pageSetup>
        bool fitToPage = false;
        QString header;
        QString footer;
        // Such as "'Раздел 1'!$1:$4"; empty when the sheet has none.
        QString printTitles; // the defined name's value
    };

    explicit XlsxReadBack(const QString& path) : m_path(path)
    {
        // Every <t> element, in document order, gives the next shared string.
        m_shared = Texts(Part(QStringLiteral("xl/sharedStrings.xml")));
        ReadStyles();
        ReadWorkbook();
    }

    const QList<Sheet>& Sheets() const { return m_sheets; }
    QStringList SheetNames() const
    {
        QStringList names;
        for (const Sheet& sheet : m_sheets)
            names << sheet.name;
        return names;
    }
    const Sheet* Find(const QString& name) const
    {
        for (const Sheet& sheet : m_sheets)
            if (sheet.name == name)
                return &sheet;
        return nullptr;
    }
    // Every text of every cell.
    QStringList AllTexts() const
    {
        QStringList texts;
        for (const Sheet& sheet : m_sheets)
            for (const Cell& cell : sheet.cells)
                if (!cell.isNumber)
                    texts << cell.text;
        return texts;
    }

    QByteArray Part(const QString& part) const { return ReadZipPart(m_path, part); }

private:
    static QStringList Texts(const QByteArray& xml)
    {
        QStringList strings;
        QXmlStreamReader reader(xml);
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("t"))
                strings << reader.readElementText();
        }
        return strings;
    }

    void ReadStyles()
    {
        // Built-in format ids 0 to 2 are preset; custom <numFmt> entries add ids or replace these.
        QMap<int, QString> codes{{0, QStringLiteral("General")}, {1, QStringLiteral("0")}, {2, QStringLiteral("0.00")}};
        QXmlStreamReader reader(Part(QStringLiteral("xl/styles.xml")));
        bool inCellXfs = false;
        while (!reader.atEnd()) {
            reader.readNext();
            // The flag limits the collected <xf> entries to cellXfs, so the cellStyleXfs entries
            // do not shift the style indexes.
            if (reader.isEndElement() && reader.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            if (!reader.isStartElement())
                continue;
            const auto attributes = reader.attributes();
            if (reader.name() == QLatin1String("numFmt"))
                codes[attributes.value(QStringLiteral("numFmtId")).toInt()] =
                    attributes.value(QStringLiteral("formatCode")).toString();
            else if (reader.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (inCellXfs && reader.name() == QLatin1String("xf"))
                m_xfFormats << codes.value(attributes.value(QStringLiteral("numFmtId")).toInt());
        }
    }

    void ReadWorkbook()
    {
        QXmlStreamReader reader(Part(QStringLiteral("xl/workbook.xml")));
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("sheet")) {
                Sheet sheet;
                sheet.name = reader.attributes().value(QStringLiteral("name")).toString();
                // The n-th <sheet> is read from sheetn.xml, so sheet parts must be numbered in
                // workbook order.
                ReadSheet(sheet, Part(QStringLiteral("xl/worksheets/sheet%1.xml").arg(m_sheets.size() + 1)));
                m_sheets << sheet;
            } else if (reader.name() == QLatin1String("definedName")
                       && reader.attributes().value(QStringLiteral("name")) == QLatin1String("_xlnm.Print_Titles")) {
                // A missing localSheetId reads as 0; a sheet index beyond those already read is
                // ignored.
                const int index = reader.attributes().value(QStringLiteral("localSheetId")).toInt();
                const QString value = reader.readElementText();
                if (index < m_sheets.size())
                    m_sheets[index].printTitles = value;
            }
        }
    }

    void ReadSheet(Sheet& sheet, const QByteArray& xml) const
    {
        QXmlStreamReader reader(xml);
        // The reference and type of the latest <c> stay set for the <f>, <v> and <t> elements
        // inside it.
        QString reference, type;
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            const auto attributes = reader.attributes();
            const auto name = reader.name();
            if (name == QLatin1String("c")) {
                reference = attributes.value(QStringLiteral("r")).toString();
                type = attributes.value(QStringLiteral("t")).toString();
                Cell& cell = sheet.cells[reference];
                // A cell without an s attribute gets the first cellXfs format; with no styles at
                // all it stays "General".
                cell.format = m_xfFormats.value(attributes.value(QStringLiteral("s")).toInt(),
                                                QStringLiteral("General"));
            } else if (name == QLatin1String("f")) {
                sheet.cells[reference].formula = reader.readElementText();
            } else if (name == QLatin1String("v")) {
                Cell& cell = sheet.cells[reference];
                const QString v = reader.readElementText();
                if (type == QLatin1String("s")) {
                    // An index past the shared strings gives empty text.
                    cell.text = m_shared.value(v.toInt());
                } else if (type == QLatin1String("str")) {
                    // A formula that yields text.
                    cell.text = v;
                } else {
                    cell.isNumber = true;
                    cell.number = v.toDouble();
                }
            } else if (name == QLatin1String("t") && type == QLatin1String("inlineStr")) {
                // A text written inline, as a workbook of constant memory has them.
                sheet.cells[reference].text += reader.readElementText();
            } else if (name == QLatin1String("mergeCell")) {
                sheet.merges << attributes.value(QStringLiteral("ref")).toString();
            } else if (name == QLatin1String("pageSetup")) {
                for (const auto& attribute : attributes)
                    sheet.pageSetup[attribute.name().toString()] = attribute.value().toString();
            } else if (name == QLatin1String("pageSetUpPr")) {
                sheet.fitToPage = attributes.value(QStringLiteral("fitToPage")) == QLatin1String("1");
            } else if (name == QLatin1String("oddHeader")) {
                sheet.header = reader.readElementText();
            } else if (name == QLatin1String("oddFooter")) {
                sheet.footer = reader.readElementText();
            }
        }
    }

    QString m_path;
    // The shared strings by index.
    QStringList m_shared;
    // Number format codes by style index.
    QStringList m_xfFormats;
    QList<Sheet> m_sheets;
};
