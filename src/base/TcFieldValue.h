#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// Reads a field value in a wanted type, as the typed accessors of a data-set
// field do. A null reads as 0, 0.0, false, the empty string or day 0.
class TcFieldValue
{
public:
    static qint64 AsInteger(const QVariant& value);
    static double AsDouble(const QVariant& value);
    static long double AsExtended(const QVariant& value);
    // Numbers and dates in the program's default format (the user's settings).
    static QString AsString(const QVariant& value);
    // -1 or any other non-zero number is true.
    static bool AsBoolean(const QVariant& value);
    static QDateTime AsDateTime(const QVariant& value);

    // Day 0 of the date-time scale: 30 December 1899, midnight.
    static QDateTime ZeroDateTime();
    // A floating-point number in the shortest general form with at most 15
    // significant digits, under the given locale, without group separators.
    static QString FormatDouble(double value, const QLocale& locale);
};
