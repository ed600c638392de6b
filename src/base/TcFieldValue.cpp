/*
 * Reads a variant as an integer, a double, an extended value, a string, a boolean or a date-time.
 * Each reader first turns a null into its zero value, then branches on the variant's type. Texts
 * are parsed with the C locale first and then with the user's locale. Dates and numbers convert
 * through a day count from ZeroDateTime, with the fraction giving the time of day. FormatDouble
 * keeps a cached separator for each thread.
 */
#include "base/TcFieldValue.h"

#include "base/TcNumberFormat.h"
#include "base/TcValueError.h"
#include "base/log/TcLogWriter.h"

#include <QLocale>

#include <cmath>

namespace {
bool IsFloating(const QVariant& value)
{
    const int id = value.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

// The C locale is tried first and the user's locale second, so "1.5" always parses and "1,5"
// parses under a comma locale. Anything else throws TcValueError.
double TextToDouble(const QString& text)
{
    bool ok = false;
    double result = text.trimmed().toDouble(&ok);
    if (!ok)
        result = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        throw TcValueError(text, TcValueError::Wanted::Number);
    return result;
}
}

qint64 TcFieldValue::AsInteger(const QVariant& value)
{
    if (value.isNull())
        return 0;
    if (IsFloating(value))
        return std::llrint(value.toDouble()); // to nearest, halves to even
    if (value.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const qint64 result = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw TcValueError(value.toString(), TcValueError::Wanted::Integer);
        return result;
    }
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    return value.toLongLong();
}

double TcFieldValue::AsDouble(const QVariant& value)
{
    if (value.isNull())
        return 0.0;
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return TextToDouble(value.toString());
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::QDateTime:
        // Days since day 0, with the time of day as the fraction: 31 December 1899 at noon gives
        // 1.5.
        return ZeroDateTime().msecsTo(value.toDateTime()) / 86400000.0;
    default:
        return value.toDouble();
    }
}

long double TcFieldValue::AsExtended(const QVariant& value)
{
    // Integer types are widened directly, not through double, so values above 2^53 keep every
    // digit. Texts and floating types take the AsDouble path.
    if (!value.isNull() && !IsFloating(value) && value.canConvert<qlonglong>()
        && value.metaType().id() != QMetaType::QString)
        return static_cast<long double>(value.toLongLong());
    return static_cast<long double>(AsDouble(value));
}

QString TcFieldValue::AsString(const QVariant& value)
{
    if (value.isNull())
        return QString();
    const QLocale locale;
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FormatDouble(value.toDouble(), locale);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::QDateTime: {
        // Short date, and the long time unless it is midnight.
        const QDateTime moment = value.toDateTime();
        QString text = TcLogWriter::DateText(moment);
        // A value at exactly midnight is shown as a date alone.
        if (moment.time() != QTime(0, 0))
            text += QLatin1Char(' ') + TcLogWriter::TimeText(moment);
        return text;
    }
    default:
        return value.toString();
    }
}

bool TcFieldValue::AsBoolean(const QVariant& value)
{
    if (value.isNull())
        return false;
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            return true;
        // Empty text is false; other text must parse as a number, and anything non-zero is true.
        if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0 || text.isEmpty())
            return false;
        return TextToDouble(text) != 0.0;
    }
    default:
        return value.toDouble() != 0.0;
    }
}

QDateTime TcFieldValue::AsDateTime(const QVariant& value)
{
    if (value.isNull())
        return ZeroDateTime();
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QString: {
        // An ISO date-time is tried first, then the locale's short date, which is taken at the
        // start of its day.
        const QDateTime parsed = QDateTime::fromString(value.toString(), Qt::ISODate);
        if (parsed.isValid())
            return parsed;
        const QDate date = QLocale().toDate(value.toString(), QLocale::ShortFormat);
        if (!date.isValid())
            throw TcValueError(value.toString(), TcValueError::Wanted::Date);
        return date.startOfDay();
    }
    default:
        // Any other value is read as a day count and rounded to whole milliseconds: 1.25 gives 31
        // December 1899 at 06:00.
        return ZeroDateTime().addMSecs(std::llround(value.toDouble() * 86400000.0));
    }
}

QDateTime TcFieldValue::ZeroDateTime()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// The locale gives only the separator: digits, sign and exponent ("1E-6")
// are the same on every system.
QString TcFieldValue::FormatDouble(double value, const QLocale& locale)
{
    // Reports format a number per cell: the separator is looked up once per
    // locale, not per value.
    thread_local QLocale known = QLocale::c();
    thread_local QChar separator = QLatin1Char('.');
    // The separator is looked up again only when the locale differs from the last one seen on this
    // thread.
    if (!(locale == known)) {
        const QString point = locale.decimalPoint();
        known = locale;
        // A decimal point of more than one character falls back to '.'.
        separator = point.size() == 1 ? point.at(0) : QLatin1Char('.');
    }
    return TcNumberFormat(separator).ToString(value);
}
