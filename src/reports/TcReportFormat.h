#pragma once

#include <QDate>
#include <QString>

// Value texts of the report files. They never depend on the user's regional
// settings: "." is the decimal separator, nothing is grouped.
class TcReportFormat
{
public:
    // Rounded half away from zero to the given number of decimals (0 to 15),
    // judged on the exact binary value, and written with exactly that many
    // decimals: Fixed(12.5, 2) is "12.50", Fixed(-0.004, 2) is "0.00".
    static QString Fixed(double value, int decimals);
    // The shortest general form, at most 15 significant digits: 1500, 1234.5.
    static QString General(double value);
    static QString Integer(qint64 value);
    static QString Boolean(bool value);
    // yyyy-mm-dd.
    static QString Date(const QDate& value);
};
