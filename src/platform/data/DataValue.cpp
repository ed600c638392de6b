/*
 * Converts values assigned to fields into their stored forms, writes stored values as SQL
 * literals, and orders or equates two values; every function is static and none keeps state.
 * Coerce and Literal switch on the JetType and hand conversion to TcFieldValue and literal text to
 * TcSqlLiteral. Compare instead chooses its rule from the QVariant types of both values, sending
 * text against text to JetCollation.
 */
#include "platform/data/DataValue.h"

#include "base/TcFieldValue.h"
#include "base/TcSqlLiteral.h"
#include "platform/jet/JetCollation.h"

#include <QDateTime>

#include <limits>

// YesNo is tested before the null check, so a null stores as 0; for numbers and dates a string of
// only spaces gives null (e.g. "  " into Long gives QVariant()), while Text and Memo keep it as
// text.
QVariant DataValue::Coerce(const QVariant& value, JetType type)
{
    // True is stored as int -1, false as int 0, through StoredInteger like the other integer
    // types.
    if (type == JetType::YesNo)
        return StoredInteger(TcFieldValue::AsBoolean(value) ? -1 : 0);
    if (value.isNull())
        return QVariant();
    switch (type) {
    case JetType::Counter:
    case JetType::Long:
    case JetType::Short:
    case JetType::Byte:
        // StoredInteger picks int or qlonglong by range, so the result matches the form the engine
        // returns.
        return IsBlankText(value) ? QVariant() : StoredInteger(TcFieldValue::AsInteger(value));
    case JetType::Double:
    case JetType::Float:
    case JetType::Money:
        return IsBlankText(value) ? QVariant() : QVariant(TcFieldValue::AsDouble(value));
    case JetType::Text:
    case JetType::Memo:
        return TcFieldValue::AsString(value);
    case JetType::DateTime:
        return IsBlankText(value) ? QVariant() : QVariant(TcFieldValue::AsDateTime(value));
    case JetType::YesNo:
    case JetType::Unknown:
        break;
    }
    // Only Unknown (and the YesNo case, already returned above) reaches here, keeping the value
    // unchanged.
    return value;
}

// Null is tested first for every type; Text, Memo and Unknown leave the switch and are written by
// the variant's own type below.
QString DataValue::Literal(const QVariant& value, JetType type)
{
    if (value.isNull())
        return TcSqlLiteral::Null();
    switch (type) {
    case JetType::Counter:
    case JetType::Long:
    case JetType::Short:
    case JetType::Byte:
        return TcSqlLiteral::Integer(TcFieldValue::AsInteger(value));
    case JetType::YesNo:
        return TcSqlLiteral::Boolean(TcFieldValue::AsBoolean(value));
    case JetType::Double:
    case JetType::Float:
    case JetType::Money:
        return TcSqlLiteral::Float(TcFieldValue::AsDouble(value));
    case JetType::DateTime: {
        const QDateTime moment = TcFieldValue::AsDateTime(value);
        // The short date literal carries no time; the layer also takes ISO text.
        if (moment.time() == QTime(0, 0))
            return TcSqlLiteral::Date(moment.date());
        // A time other than midnight is written as text in the yyyy-MM-dd hh:mm:ss form, keeping
        // the seconds.
        return TcSqlLiteral::Text(moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    }
    case JetType::Text:
    case JetType::Memo:
    case JetType::Unknown:
        break;
    }
    // Bool is tested before IsNumber, which also counts Bool, so a boolean becomes a Boolean
    // literal rather than an integer.
    if (value.metaType().id() == QMetaType::Bool)
        return TcSqlLiteral::Boolean(value.toBool());
    if (IsNumber(value) && value.metaType().id() != QMetaType::Double)
        return TcSqlLiteral::Integer(value.toLongLong());
    if (IsNumber(value))
        return TcSqlLiteral::Float(value.toDouble());
    return TcSqlLiteral::Text(TcFieldValue::AsString(value));
}

// A null sorts before any value: (null, 5) gives 0 - 1 = -1, (5, null) gives 1, two nulls give 0.
int DataValue::Compare(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return (a.isNull() ? 0 : 1) - (b.isNull() ? 0 : 1);
    const bool aText = a.metaType().id() == QMetaType::QString;
    const bool bText = b.metaType().id() == QMetaType::QString;
    // Text against text goes through the engine's collation, not QString ordering.
    if (aText && bText)
        return CompareText(a.toString(), b.toString());
    if (a.metaType().id() == QMetaType::QDateTime && b.metaType().id() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (aText != bText) {
        // A number against text: compare as numbers when the text is one.
        bool ok = false;
        const double number = (aText ? a : b).toString().trimmed().toDouble(&ok);
        if (!ok)
            return aText ? 1 : -1; // numbers sort before text, as in the engine
        return aText ? Sign(number - TcFieldValue::AsDouble(b)) : Sign(TcFieldValue::AsDouble(a) - number);
    }
    // Integers compare as qint64 so values beyond double precision still order exactly.
    if (IsNumber(a) && IsNumber(b) && a.metaType().id() != QMetaType::Double
        && b.metaType().id() != QMetaType::Double) {
        const qint64 x = a.toLongLong();
        const qint64 y = b.toLongLong();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Other mixes, such as int against double, fall to AsDouble and the sign of the difference.
    return Sign(TcFieldValue::AsDouble(a) - TcFieldValue::AsDouble(b));
}

bool DataValue::Same(const QVariant& a, const QVariant& b)
{
    // Unlike Compare, text equality here is QVariant equality, so "a" and "A" differ.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

bool DataValue::IsNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool DataValue::IsBlankText(const QVariant& value)
{
    // Only QString values can be blank; any other type is never blank, even an empty one.
    return value.metaType().id() == QMetaType::QString && value.toString().trimmed().isEmpty();
}

QVariant DataValue::StoredInteger(qint64 value)
{
    // Example: 3000000000 exceeds int and is kept as qlonglong; 42 becomes int.
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
        return QVariant(static_cast<int>(value));
    return QVariant(static_cast<qlonglong>(value));
}

int DataValue::CompareText(const QString& a, const QString& b)
{
    // The collation works on UTF-8 bytes with explicit lengths.
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return JetCollation::Compare(x.constData(), static_cast<int>(x.size()), y.constData(), static_cast<int>(y.size()));
}

int DataValue::Sign(double value)
{
    // A NaN difference fails both tests and gives 0, so it compares as equal.
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}
