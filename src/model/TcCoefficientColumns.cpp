/*
 * Turns the eight coefficient values into SQL text. The constructor reads them from a query row,
 * SelectList names them for a select, Assignments builds an update's SET list, and Values gives
 * literals in any column order. Assignments and Values both go through Literal, which picks each
 * literal's form by column name.
 */
#include "model/TcCoefficientColumns.h"

#include "base/TcSqlLiteral.h"
#include "storage/TcQuery.h"

namespace {
const QString kCb1 = QStringLiteral("cb1");
const QString kCb2 = QStringLiteral("cb2");
const QString kAtmosphereFactorId = QStringLiteral("atmosphere_factor_id");
const QString kWaterFactorId = QStringLiteral("water_factor_id");
const QString kCf = QStringLiteral("cf");
const QString kRbK = QStringLiteral("rbK");
const QString kRbkEnabled = QStringLiteral("rbk_enabled");
const QString kSDop = QStringLiteral("s_dop");

// The select list and the update name [rbk_enabled] and [s_dop] in
// opposite orders.
const QStringList kSelectOrder{kCb1, kCb2, kAtmosphereFactorId, kWaterFactorId, kCf, kRbK, kSDop, kRbkEnabled};
const QStringList kAssignmentOrder{kCb1, kCb2, kAtmosphereFactorId, kWaterFactorId, kCf, kRbK, kRbkEnabled, kSDop};
}

TcCoefficientColumns::TcCoefficientColumns(const TcQuery& row)
    : cb1(row.GetInteger(kCb1)), cb2(row.GetInteger(kCb2)), atmosphereFactorId(row.GetInteger(kAtmosphereFactorId)),
      waterFactorId(row.GetInteger(kWaterFactorId)), cf(row.GetDouble(kCf)), rbK(row.GetDouble(kRbK)),
      rbkEnabled(row.GetBoolean(kRbkEnabled)), sDop(row.GetDouble(kSDop))
{
}

QString TcCoefficientColumns::SelectList()
{
    // Joining with "], [" and adding the outer brackets gives "[cb1], [cb2], ..., [s_dop],
    // [rbk_enabled]".
    return QLatin1Char('[') + kSelectOrder.join(QStringLiteral("], [")) + QLatin1Char(']');
}

QString TcCoefficientColumns::Assignments() const
{
    QStringList assignments;
    for (const QString& column : kAssignmentOrder)
        assignments << QLatin1Char('[') + column + QStringLiteral("] = ") + Literal(column);
    return assignments.join(QStringLiteral(", "));
}

QString TcCoefficientColumns::Literal(const QString& column) const
{
    using L = TcSqlLiteral;
    // The names are compared case-sensitively, so "rbK" and "rbk_enabled" stay distinct, and "RBK"
    // falls through to the empty text.
    if (column == kCb1)
        return L::Integer(cb1);
    if (column == kCb2)
        return L::Integer(cb2);
    if (column == kAtmosphereFactorId)
        return L::Integer(atmosphereFactorId);
    if (column == kWaterFactorId)
        return L::Integer(waterFactorId);
    if (column == kCf)
        return L::Float(cf);
    if (column == kRbK)
        return L::Float(rbK);
    if (column == kRbkEnabled)
        return L::Boolean(rbkEnabled);
    if (column == kSDop)
        return L::Float(sDop);
    return QString();
}

QString TcCoefficientColumns::Values(const QStringList& columns) const
{
    QStringList values;
    // A name outside the eight adds an empty item; for example, {"cb1", "x"} gives the literal of
    // cb1 followed by ", " and nothing.
    for (const QString& column : columns)
        values << Literal(column);
    return values.join(QStringLiteral(", "));
}
