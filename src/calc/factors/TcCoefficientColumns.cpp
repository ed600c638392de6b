/*
 * Reads the eight coefficient columns of a query row once into a map of SQL literals keyed by
 * column name. Callers can then paste any subset of them, in any order, into statements.
 */
#include "calc/factors/TcCoefficientColumns.h"

#include "storage/TcQuery.h"
#include "base/TcSqlLiteral.h"

namespace {
const QStringList kIntegers{QStringLiteral("cb1"), QStringLiteral("cb2"), QStringLiteral("atmosphere_factor_id"),
                            QStringLiteral("water_factor_id")};
const QStringList kReals{QStringLiteral("cf"), QStringLiteral("rbK"), QStringLiteral("s_dop")};
const QString kEnabled = QStringLiteral("rbk_enabled");
}

QString TcCoefficientColumns::SelectList()
{
    // Yields "[cb1], [cb2], [atmosphere_factor_id], [water_factor_id], [cf], [rbK], [s_dop],
    // [rbk_enabled]": the integers, then the reals, then the flag.
    return QLatin1Char('[') + (kIntegers + kReals + QStringList{kEnabled}).join(QStringLiteral("], ["))
           + QLatin1Char(']');
}

TcCoefficientColumns::TcCoefficientColumns(const TcQuery& row)
{
    for (const QString& column : kIntegers)
        m_literals.insert(column, TcSqlLiteral::Integer(row.GetInteger(column)));
    for (const QString& column : kReals)
        m_literals.insert(column, TcSqlLiteral::Float(row.GetDouble(column)));
    m_literals.insert(kEnabled, TcSqlLiteral::Boolean(row.GetBoolean(kEnabled)));
}

QString TcCoefficientColumns::Values(const QStringList& columns) const
{
    QStringList values;
    // Literal gives an empty string for a name outside the eight, because QHash::value returns a
    // default-constructed value.
    for (const QString& column : columns)
        values << Literal(column);
    return values.join(QStringLiteral(", "));
}
