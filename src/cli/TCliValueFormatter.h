#pragma once

#include "platform/jet/JetResult.h"

#include <QString>
#include <QTextStream>
#include <QVariant>

// Prints results as tab-separated text for scripts: numbers with "." and at
// most 15 significant digits, text as stored, NULL as nothing, booleans as
// stored (-1 / 0), dates as yyyy-MM-dd with " hh:mm:ss" unless at midnight.
class TCliValueFormatter
{
public:
    static QString Format(const QVariant& value);
    // A header line of the column names, then one line per row.
    static void Print(const JetResult& result, QTextStream& out);
};
