#pragma once

#include <QString>

class DataSet;

// The footer sum of one field over every record of a data set, as the
// section totals are summed: accumulated in extended precision, normalised
// to 14 significant digits and rounded half away from zero to the decimals
// of the format (2 for "0.00"; the default format keeps the normalised sum).
// Nulls and texts that are not numbers count as 0; an empty or closed set
// sums to 0.
class GridColumnSum
{
public:
    static long double Sum(const DataSet& dataSet, const QString& field, const QString& format);
    // The sum in the footer's text (TcDisplayFormat).
    static QString Text(const DataSet& dataSet, const QString& field, const QString& format);
};
