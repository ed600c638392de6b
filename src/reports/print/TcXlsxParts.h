#pragma once

#include <QByteArray>
#include <QString>

// The parts of a finished workbook read back whole. libxlsxwriter writes
// each part into a temporary file first and does not check those writes: on
// a full disk or past a file size limit it zips a cut part and reports
// success. A cut part of Office Open XML lacks the end of its root element.
class TcXlsxParts
{
public:
    // Raises TcError naming the workbook unless it opens as a zip archive
    // whose entries all read back (their checksums included) and whose XML
    // parts each end with the end tag of their root element.
    static void RequireWhole(const QString& path);
    // Whether the XML text that begins with head and ends with tail is
    // closed: its last tag is the end tag of its root element.
    static bool IsClosed(const QByteArray& head, const QByteArray& tail);
};
