/*
 * Builds the Russian message once in the constructor and keeps the value and the wanted type
 * beside it. That lets ForField rebuild the same error with the field named in its message.
 */
#include "base/TcValueError.h"

TcValueError::TcValueError(const QString& value, Wanted wanted) : TcValueError(value, wanted, QString())
{
}

TcValueError::TcValueError(const QString& value, Wanted wanted, const QString& field)
    : TcError(Text(value, wanted, field)), m_value(value), m_wanted(wanted)
{
}

TcValueError TcValueError::ForField(const QString& field) const
{
    return TcValueError(m_value, m_wanted, field);
}

QString TcValueError::Text(const QString& value, Wanted wanted, const QString& field)
{
    QString what;
    switch (wanted) {
    case Wanted::Number:
        what = QStringLiteral("не является числом");
        break;
    case Wanted::Integer:
        what = QStringLiteral("не является целым числом");
        break;
    case Wanted::Date:
        what = QStringLiteral("не является датой");
        break;
    }
    // With no field the middle placeholder gets an empty string, so the message has no field part
    // at all.
    const QString where = field.isEmpty() ? QString() : QStringLiteral(" в поле «%1»").arg(field);
    return QStringLiteral("Значение «%1»%2 %3").arg(value, where, what);
}
