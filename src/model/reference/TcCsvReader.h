#pragma once

#include "base/TcError.h"

#include <QString>
#include <QStringList>
#include <QVector>

// A comma-separated file in UTF-8 with a header line, quoted as RFC 4180 says:
// a field in double quotes may hold commas, line breaks and doubled quotes.
// Every record must have as many fields as the header; a file that breaks the
// rules raises TcError naming the file and the line where the record starts.
class TcCsvReader
{
public:
    struct Record
    {
        int line = 0; // 1-based line where the record starts
        QStringList fields;
    };

    // Reads the whole file. Raises TcError when it cannot be read or parsed.
    static TcCsvReader Read(const QString& path);
    // Parses text already read; path only names the source in errors.
    static TcCsvReader Parse(const QString& text, const QString& path);

    const QString& Path() const { return m_path; }
    const QStringList& Header() const { return m_header; }
    const QVector<Record>& Records() const { return m_records; }
    // Index of a header column, compared exactly; -1 when absent.
    int ColumnIndex(const QString& name) const { return m_header.indexOf(name); }

    // The error about a place in a source file: "Файл <path>, строка <line>: <reason>".
    static TcError LineError(const QString& path, int line, const QString& reason);

private:
    explicit TcCsvReader(const QString& path) : m_path(path) {}

    void AddRecord(const Record& record);
    [[noreturn]] void Fail(int line, const QString& reason) const;

    QString m_path;
    QStringList m_header;
    QVector<Record> m_records;
};
