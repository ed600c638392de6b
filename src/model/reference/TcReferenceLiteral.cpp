/*
 * Converts one CSV field into the Jet SQL literal pasted into the builder's INSERT, choosing a
 * check by the column's JetType; each branch either returns literal text or sets error and returns
 * a null string.
 */
#include "model/reference/TcReferenceLiteral.h"

#include <QRegularExpression>

QString TcReferenceLiteral::Make(const TcReferenceColumn& column, const QString& value, QString& error)
{
    // Cleared first, so the caller's isEmpty test reflects this value alone.
    error.clear();
    // An empty field is NULL for every type and is checked before any type-specific rule.
    if (value.isEmpty())
        return QStringLiteral("NULL");
    switch (column.type) {
    case JetType::Counter:
    case JetType::Long:
    case JetType::Short:
    case JetType::Byte:
        return Integer(value, error);
    case JetType::Double:
    case JetType::Float:
    case JetType::Money:
        return Real(value, error);
    case JetType::YesNo:
        return YesNo(value, error);
    // Every other type, including Unknown and date types, is written as quoted text.
    default:
        return Text(column, value, error);
    }
}

QString TcReferenceLiteral::Integer(const QString& value, QString& error)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok) {
        error = QStringLiteral("значение \"%1\" не является целым числом").arg(value);
        return QString();
    }
    // The literal is reprinted from the parsed number, so 007 becomes 7.
    return QString::number(number);
}

QString TcReferenceLiteral::Real(const QString& value, QString& error)
{
    // Written as it stands, so that no digit is lost or added on the way.
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?([eE][-+]?\\d+)?$"));
    // Accepts -1.5e3 and 42; rejects 1,5, .5 and +1.
    if (!number.match(value).hasMatch()) {
        error = QStringLiteral("значение \"%1\" не является числом с точкой").arg(value);
        return QString();
    }
    return value;
}

QString TcReferenceLiteral::YesNo(const QString& value, QString& error)
{
    const QString word = value.toLower();
    // Matching is case-insensitive through toLower, so TRUE gives -1.
    if (word == QLatin1String("1") || word == QLatin1String("-1") || word == QLatin1String("true"))
        return QStringLiteral("-1");
    if (word == QLatin1String("0") || word == QLatin1String("false"))
        return QStringLiteral("0");
    error = QStringLiteral("значение \"%1\" не является логическим (1, -1, 0, true, false)").arg(value);
    return QString();
}

QString TcReferenceLiteral::Text(const TcReferenceColumn& column, const QString& value, QString& error)
{
    // Width counts QString units; a width of 0 means the column has no limit.
    if (column.width > 0 && value.size() > column.width) {
        error = QStringLiteral("текст длиннее %1 символов").arg(column.width);
        return QString();
    }
    QString quoted = value;
    // Quotes are doubled, so a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
