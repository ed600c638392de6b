#pragma once

#include "platform/jet/JetResult.h"

#include <QString>
#include <QTextStream>
#include <QVariant>

// Prints results as tab-separated text for scripts: numbers with "." and at
// most 15 significant digits, text as stored, NULL as nothing, booleans as
// stored (-1 / 0), dates as yyyy-MM-dd with " hh:mm:ss" unless at midnight.
// A tab, line feed, carriage return or backslash inside a value or column
// name is written as \t, \n, \r or \\, so every row stays one line.
class TCliValueFormatter
{
public:
    static QString Format(const QVariant& value);
    // The text with tab, line feed, carriage return and backslash escaped.
    static QString Escape(const QString& text);
    // A header line of the column names, then one line per row.
    static void Print(const JetResult& result, QTextStream& out);
};
