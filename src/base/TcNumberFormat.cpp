#include "base/TcNumberFormat.h"

#include "base/TcError.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
const QLocale& PlainLocale()
{
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return c;
    }();
    return locale;
}

constexpr int kDigits = 15;

// The text of a normal number whose shortest round-trip form has at most 15
// significant digits. Those digits are then also the value rounded to 15
// digits (the number lies within half a unit of its last place of them, far
// inside half a 15-digit step), so the text equals the general format of
// precision 15: plain from 1E-4 up to below 1E15, otherwise with an exponent.
// Reports false for every other number, which takes the slow road.
bool ShortText(double value, char separator, QString& text)
{
    if (!std::isfinite(value) || std::fabs(value) < std::numeric_limits<double>::min())
        return false;
    char scientific[40];
    const std::to_chars_result written = std::to_chars(scientific, scientific + sizeof scientific, value,
                                                       std::chars_format::scientific);
    if (written.ec != std::errc())
        return false;
    const char* at = scientific;
    const bool negative = *at == '-';
    if (negative)
        ++at;
    const char* e = static_cast<const char*>(std::memchr(at, 'e', static_cast<size_t>(written.ptr - at)));
    if (!e)
        return false;
    char digits[kDigits];
    int count = 0;
    for (const char* c = at; c < e; ++c) {
        if (*c == '.')
            continue;
        if (count == kDigits)
            return false;
        digits[count++] = *c;
    }
    int exponent = 0;
    if (std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, exponent).ec != std::errc())
        return false;

    char out[64];
    int n = 0;
    if (negative)
        out[n++] = '-';
    if (exponent < -4 || exponent >= kDigits) {
        out[n++] = digits[0];
        if (count > 1) {
            out[n++] = separator;
            for (int i = 1; i < count; ++i)
                out[n++] = digits[i];
        }
        out[n++] = 'E';
        n = static_cast<int>(std::to_chars(out + n, out + sizeof out, exponent).ptr - out);
    } else if (exponent < 0) {
        out[n++] = '0';
        out[n++] = separator;
        for (int i = 1; i < -exponent; ++i)
            out[n++] = '0';
        for (int i = 0; i < count; ++i)
            out[n++] = digits[i];
    } else {
        for (int i = 0; i <= exponent; ++i)
            out[n++] = i < count ? digits[i] : '0';
        if (count > exponent + 1) {
            out[n++] = separator;
            for (int i = exponent + 1; i < count; ++i)
                out[n++] = digits[i];
        }
    }
    text = QString::fromLatin1(out, n);
    return true;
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
        return QStringLiteral("0"); // no "-0"
    QString text;
    if (m_separator.unicode() < 0x80 && ShortText(value, static_cast<char>(m_separator.unicode()), text))
        return text;
    text = CompactExponent(PlainLocale().toString(value, 'g', kDigits));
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
        throw TcError(QStringLiteral("«%1» не является числом").arg(text));
    return value;
}
