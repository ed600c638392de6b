#pragma once

#include <QChar>
#include <QString>

// A fixed number format: a decimal separator and no digit grouping. Converts
// floating-point numbers to the shortest general text of at most 15
// significant digits ("0.75", "1234567.5", "1E-5", "1E15") and back.
// The text never depends on the user's regional settings.
class TcNumberFormat
{
public:
    explicit TcNumberFormat(QChar decimalSeparator);

    QChar DecimalSeparator() const { return m_separator; }

    QString ToString(double value) const;
    // Digits with an optional sign, this separator and an exponent; blanks
    // around are ignored. Raises TcError when the text is not such a number.
    double ToDouble(const QString& text) const;
    bool TryToDouble(const QString& text, double& value) const;

private:
    QChar m_separator;
};
