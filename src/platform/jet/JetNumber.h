#pragma once

#include <QString>

#include <optional>

// Jet's numeric conversions on doubles, shared by the SQL functions.
// Failures throw JetNumberError with Jet's own wording ("Type mismatch",
// "Overflow", ...).
class JetNumber
{
public:
    // Round(x, n): scale by 10^n in double, round half to even, scale back.
    static double Round(double x, int digits);
    // Banker's rounding to a whole number (CInt, CLng, integer division).
    static double RoundToEven(double x);
    // CStr of a double: at most 15 significant digits, shortest form, "." as
    // separator, exponent form (1E-05, 1E+15) outside 1E-4 .. 1E+15.
    static QString ToText(double x);
    static QByteArray ToUtf8(double x);
    // CDbl / IsNumeric of a text: blanks around, sign, "." (or the locale's
    // decimal separator), exponent. Empty when the text is not a number.
    static std::optional<double> Parse(const QString& text);
    static std::optional<double> Parse(const char* utf8, int size);
    // CInt / CLng: banker's rounding and the range check of Short / Long.
    static int ToShort(double x);
    static int ToLong(double x);
};

class JetNumberError
{
public:
    explicit JetNumberError(const char* message) : m_message(message) {}
    const char* Message() const { return m_message; }

private:
    const char* m_message;
};
