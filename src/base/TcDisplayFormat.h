#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

// How grids and read-only fields show a value. The empty format gives the
// program's default form: numbers in the shortest general text of at most 15
// significant digits with the locale's decimal separator and no grouping,
// dates and texts as the field readers give them. A format of zeros with an
// optional point ("0", "0.00") shows a number with that many decimals, the
// value normalised to 14 significant digits and rounded half away from zero
// first, as money is everywhere in the calculation. A null shows as empty.
class TcDisplayFormat
{
public:
    static QString Format(const QVariant& value, const QString& format, const QLocale& locale = QLocale());
    static QString Number(long double value, const QString& format, const QLocale& locale = QLocale());
    // Decimals of a fixed format, -1 for the empty (default) one.
    static int Decimals(const QString& format);
    static bool IsNumber(const QVariant& value);
};
