/*
 * Turns a field value into display text. Nulls become empty, the numeric types go through Number,
 * strings pass unchanged, and any other type takes the field readers' text. Number uses the
 * default general form for the empty format, or else the fixed count of decimals that Decimals
 * reads from the format.
 */
#include "base/TcDisplayFormat.h"

#include "base/TcCalcNumber.h"
#include "base/TcError.h"
#include "base/TcFieldValue.h"

namespace {
// A decimal point of more than one character falls back to '.'.
QChar Separator(const QLocale& locale)
{
    const QString point = locale.decimalPoint();
    return point.size() == 1 ? point.at(0) : QLatin1Char('.');
}
}

bool TcDisplayFormat::IsNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

int TcDisplayFormat::Decimals(const QString& format)
{
    if (format.isEmpty())
        return -1;
    const qsizetype point = format.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? format : format.left(point);
    const QString fraction = point < 0 ? QString() : format.mid(point + 1);
    const auto zeros = [](const QString& part) { return part.count(QLatin1Char('0')) == part.size(); };
    // Only zeros are allowed on each side of the point, with at least one before it. So "0.00"
    // gives 2 and "0." gives 0, while ".00" and "#.00" throw.
    if (whole.isEmpty() || !zeros(whole) || !zeros(fraction))
        throw TcError(QStringLiteral("Неизвестный формат отображения «%1»").arg(format));
    return static_cast<int>(fraction.size());
}

QString TcDisplayFormat::Number(long double value, const QString& format, const QLocale& locale)
{
    const int decimals = Decimals(format);
    if (decimals < 0)
        return TcFieldValue::FormatDouble(static_cast<double>(value), locale);
    // Round normalises the scaled value again; the M here applies it to the value as given too.
    const long double rounded = TcCalcNumber::Round(TcCalcNumber::M(value), decimals) + 0.0L; // no "-0"
    // QString::number always writes '.', so the locale's separator is swapped in after it.
    QString text = QString::number(static_cast<double>(rounded), 'f', decimals);
    if (decimals > 0)
        text.replace(QLatin1Char('.'), Separator(locale));
    return text;
}

QString TcDisplayFormat::Format(const QVariant& value, const QString& format, const QLocale& locale)
{
    if (value.isNull())
        return QString();
    // Only the integer and floating types count as numbers, so the text "12.5" is shown exactly as
    // stored.
    if (IsNumber(value))
        return Number(TcFieldValue::AsExtended(value), format, locale);
    if (value.metaType().id() == QMetaType::QString)
        return value.toString();
    return TcFieldValue::AsString(value);
}
