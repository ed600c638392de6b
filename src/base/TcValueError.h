#pragma once

#include "base/TcError.h"

// A text that does not read as the type a field wants: "abc" for a number.
// The message names the value; whoever knows the field the value was meant
// for (a grid knows its column's title) names it with ForField.
class TcValueError : public TcError
{
public:
    enum class Wanted { Number, Integer, Date };

    TcValueError(const QString& value, Wanted wanted);

    // The same error with the field named in its message.
    TcValueError ForField(const QString& field) const;

    const QString& Value() const noexcept { return m_value; }

private:
    TcValueError(const QString& value, Wanted wanted, const QString& field);
    static QString Text(const QString& value, Wanted wanted, const QString& field);

    QString m_value;
    Wanted m_wanted;
};
