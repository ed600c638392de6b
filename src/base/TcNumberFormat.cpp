#include "base/TcNumberFormat.h"

#include "base/TcError.h"

#include <QLocale>

namespace {
QLocale PlainLocale()
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

// "1e-05" -> "1E-5", "1e+15" -> "1E15": the exponent without "+" and leading zeros.
QString CompactExponent(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('e'));
    if (at < 0)
        return text;
    QString exponent = text.mid(at + 1);
    const bool negative = exponent.startsWith(QLatin1Char('-'));
    if (negative || exponent.startsWith(QLatin1Char('+')))
        exponent.remove(0, 1);
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    return text.left(at) + QStringLiteral("E") + (negative ? QStringLiteral("-") : QString()) + exponent;
}
}

TcNumberFormat::TcNumberFormat(QChar decimalSeparator) : m_separator(decimalSeparator)
{
}

QString TcNumberFormat::ToString(double value) const
{
    if (value == 0.0)
        value = 0.0; // no "-0"
    QString text = CompactExponent(PlainLocale().toString(value, 'g', 15));
    text.replace(QLatin1Char('.'), m_separator);
    return text;
}

bool TcNumberFormat::TryToDouble(const QString& text, double& value) const
{
    QString plain = text.trimmed();
    if (m_separator != QLatin1Char('.')) {
        if (plain.contains(QLatin1Char('.')))
            return false;
        plain.replace(m_separator, QLatin1Char('.'));
    }
    bool ok = false;
    const double parsed = PlainLocale().toDouble(plain, &ok);
    if (ok)
        value = parsed;
    return ok;
}

double TcNumberFormat::ToDouble(const QString& text) const
{
    double value = 0.0;
    if (!TryToDouble(text, value))
        throw TcError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}
