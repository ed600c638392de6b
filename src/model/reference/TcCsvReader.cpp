/*
 * Reads a UTF-8 comma-separated file into a header and records, each tagged with the line it
 * starts on. Read decodes the bytes and passes the text to Parse. Parse drives the anonymous
 * scanner one record at a time and hands every record to AddRecord. AddRecord drops blank lines,
 * takes the first remaining record as the header and checks each later record against the header's
 * field count. Every failure goes through Fail, which throws the LineError text, so a reader that
 * Parse returns always has a non-empty header.
 */
#include "model/reference/TcCsvReader.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Splits the text into records field by field; a line break inside quotes
// belongs to the field.
class CsvScanner
{
public:
    explicit CsvScanner(const QString& text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // Counts every record-ending break consumed so far plus every line feed inside quotes, so
    // before NextRecord it is the line the next record starts on.
    int Line() const { return m_line; }

    // Reads one record; sets error to the reason when the record is malformed.
    QStringList NextRecord(QString& error)
    {
        QStringList fields;
        for (;;) {
            // A record always gets at least one field: an empty line yields one empty field, which
            // AddRecord then treats as blank.
            fields.append(NextField(error));
            // On an error the record is returned as far as it got; Parse fails on it before the
            // fields are used.
            if (!error.isEmpty() || AtEnd())
                return fields;
            // The character that stopped the field is consumed here: a comma means another field
            // follows, anything else is a line break that ends the record.
            const QChar separator = m_text.at(m_pos++);
            if (separator == QLatin1Char(','))
                continue;
            // A break at the very end of the text leaves the scanner at its end, so Parse stops
            // without producing an empty extra record.
            EndLine(separator);
            return fields;
        }
    }

private:
    QString NextField(QString& error)
    {
        // Only a quote as the field's first character opens quoting; a quote later in a plain
        // field is kept as ordinary text.
        if (AtEnd() || m_text.at(m_pos) != QLatin1Char('"'))
            return PlainField();
        ++m_pos;
        QString field;
        while (!AtEnd()) {
            const QChar c = m_text.at(m_pos++);
            if (c == QLatin1Char('"')) {
                // A quote followed by a second quote is an escaped quote: the second one is
                // skipped and one is kept, so "a""b" yields a"b.
                if (AtEnd() || m_text.at(m_pos) != QLatin1Char('"'))
                    return ClosedField(field, error);
                ++m_pos;
            } else if (c == QLatin1Char('\n')) {
                // Line feeds inside quotes advance the counter so later records report their true
                // start line; a lone carriage return inside quotes does not.
                ++m_line;
            }
            field.append(c);
        }
        // Reaching the end of the text inside quotes fails the record.
        error = QStringLiteral("незакрытая кавычка");
        return field;
    }

    QString ClosedField(const QString& field, QString& error)
    {
        // After a closing quote only a separator or the end of the text may follow, so "a"x is
        // rejected.
        if (!AtEnd() && !IsSeparator(m_text.at(m_pos)))
            error = QStringLiteral("текст после закрывающей кавычки");
        return field;
    }

    QString PlainField()
    {
        const int start = m_pos;
        while (!AtEnd() && !IsSeparator(m_text.at(m_pos)))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    void EndLine(QChar breakChar)
    {
        // CR LF counts as one break; a lone CR or a lone LF ends a line too.
        if (breakChar == QLatin1Char('\r') && !AtEnd() && m_text.at(m_pos) == QLatin1Char('\n'))
            ++m_pos;
        ++m_line;
    }

    static bool IsSeparator(QChar c)
    {
        return c == QLatin1Char(',') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    }

    const QString m_text;
    int m_pos = 0;
    int m_line = 1;
};

} // namespace

TcCsvReader TcCsvReader::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TcError(QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, file.errorString()));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    if (decoder.hasError())
        throw TcError(QStringLiteral("Файл %1: текст не в кодировке UTF-8").arg(path));
    return Parse(text, path);
}

TcCsvReader TcCsvReader::Parse(const QString& text, const QString& path)
{
    TcCsvReader reader(path);
    // A byte-order mark is not part of the first column's name.
    CsvScanner scanner(text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text);
    while (!scanner.AtEnd()) {
        Record record;
        // Taken before NextRecord, because that call moves the counter past breaks inside quoted
        // fields and past the record's own break.
        record.line = scanner.Line();
        QString error;
        record.fields = scanner.NextRecord(error);
        if (!error.isEmpty())
            reader.Fail(record.line, error);
        reader.AddRecord(record);
    }
    if (reader.m_header.isEmpty())
        reader.Fail(1, QStringLiteral("нет строки заголовка"));
    return reader;
}

void TcCsvReader::AddRecord(const Record& record)
{
    // Empty lines separate nothing; they are skipped.
    if (record.fields.size() == 1 && record.fields.first().isEmpty())
        return;
    // The first non-blank record becomes the header and is not stored among the records.
    if (m_header.isEmpty()) {
        m_header = record.fields;
        return;
    }
    // With header a,b,c, the record 1,2 fails here, and the message gives both counts, 3 and 2.
    if (record.fields.size() != m_header.size())
        Fail(record.line,
             QStringLiteral("ожидалось полей: %1, найдено: %2").arg(m_header.size()).arg(record.fields.size()));
    m_records.append(record);
}

TcError TcCsvReader::LineError(const QString& path, int line, const QString& reason)
{
    return TcError(QStringLiteral("Файл %1, строка %2: %3").arg(path).arg(line).arg(reason));
}

void TcCsvReader::Fail(int line, const QString& reason) const
{
    throw LineError(m_path, line, reason);
}
