/*
 * Guards a recount against stored values it cannot price. For each check, one SQL query finds the
 * lowest-keyed row of a table that breaks a condition, and the matching C++ test then picks the
 * offending column and raises TcError naming its table, row key, column and value. Require builds
 * SQL conditions that parallel Computable, and RequireComputable chooses the message;
 * RequireNotNegative works the same way for values below zero. The column lists name what each
 * table's statements read and write; each is built once on its first call and shared by reference.
 */
#include "calc/recount/TcRecountInput.h"

#include "base/TcError.h"
#include "storage/TcDbHelper.h"

#include <cfloat>
#include <cmath>

namespace {
// Wraps a column name in the square brackets Jet SQL uses for identifiers, e.g. total gives
// [total].
QString Bracketed(const QString& column)
{
    return QStringLiteral("[") + column + QStringLiteral("]");
}

// The rows where [field] = id and any of the conditions holds, the first by
// [key] only, with the key and the columns.
std::unique_ptr<JetRecordset> FirstRow(const QString& table, const QStringList& columns, const QString& field, int id,
                                       const QString& key, const QStringList& conditions)
{
    // The conditions are joined with or inside one pair of parentheses, so the [field] = id filter
    // applies to every one of them. Ordering by the key makes top 1 return the lowest key, so
    // repeated runs name the same row.
    return TcDbHelper::Query(QStringLiteral("select top 1 [") + key + QStringLiteral("], [")
                             + columns.join(QStringLiteral("], [")) + QStringLiteral("] from [") + table
                             + QStringLiteral("] where [") + field + QStringLiteral("] = ") + QString::number(id)
                             + QStringLiteral(" and (") + conditions.join(QStringLiteral(" or "))
                             + QStringLiteral(") order by [") + key + QStringLiteral("]"));
}
}

// Parallels the SQL conditions of Require value by value. Text and byte arrays fail before any
// conversion. Numbers pass when they are finite, below kLimit in magnitude, and either exactly 0
// or at least DBL_MIN. For example, 999999999999.99 passes, 1e12 fails, 1e-310 fails as subnormal,
// and 0 passes.
bool TcRecountInput::Computable(const QVariant& value)
{
    if (value.isNull())
        return true;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return false;
    const double number = value.toDouble();
    return std::isfinite(number) && std::fabs(number) < kLimit && (number == 0 || std::fabs(number) >= DBL_MIN);
}

void TcRecountInput::Require(const QString& table, const QStringList& columns, const QString& field, int id,
                             const QString& key)
{
    // Texts, magnitudes of the limit and more (infinities included) and the
    // tiny numbers below the smallest normal one.
    QStringList bad;
    // Builds one condition per column. VarType 8 matches text values, and the last literal equals
    // DBL_MIN, the same bound Computable uses.
    for (const QString& column : columns) {
        const QString value = Bracketed(column);
        bad << QStringLiteral("VarType(") + value + QStringLiteral(") = 8 or Abs(") + value
                   + QStringLiteral(") >= 1E+12 or (") + value + QStringLiteral(" <> 0 and Abs(") + value
                   + QStringLiteral(") < 2.2250738585072014E-308)");
    }
    const auto rows = FirstRow(table, columns, field, id, key, bad);
    // No row breaks any condition, so nothing is raised.
    if (rows->Eof())
        return;
    // Columns are tested in list order, so the error names the first column of that row that fails
    // Computable, whichever condition made SQL select the row.
    for (const QString& column : columns)
        RequireComputable(table, rows->FieldByName(key).toString(), column, rows->FieldByName(column));
}

void TcRecountInput::RequireComputable(const QString& table, const QString& row, const QString& column,
                                       const QVariant& value)
{
    if (Computable(value))
        return;
    // The size message needs a finite number. An infinite or subnormal value falls through to the
    // not-a-number message, as text does. For example, 2e12 gives the too-large message and an
    // infinity gives the other one.
    const bool number = value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray;
    if (number && std::fabs(value.toDouble()) >= kLimit && std::isfinite(value.toDouble()))
        throw TcError(QStringLiteral("Пересчет остановлен: в таблице [%1], строке %2, поле [%3] значение «%4» "
                                     "слишком велико (не меньше 10^12): с ним плата не рассчитывается "
                                     "с точностью до копейки")
                          .arg(table, row, column, value.toString()));
    throw TcError(QStringLiteral("Пересчет остановлен: в таблице [%1], строке %2, поле [%3] значение «%4» "
                                 "не является числом, по которому можно рассчитать плату")
                      .arg(table, row, column, value.toString()));
}

// The row is both selected and named by the key column, e.g. [id] = id when key is id.
void TcRecountInput::RequireNotNegative(const QString& table, const QStringList& columns, const QString& key, int id)
{
    RequireNotNegative(table, columns, key, id, key);
}

void TcRecountInput::RequireNotNegative(const QString& table, const QStringList& columns, const QString& field, int id,
                                        const QString& key)
{
    // Comparing a null with 0 is not true in SQL, and the C++ test below skips nulls as well, so
    // nulls pass.
    QStringList negative;
    for (const QString& column : columns)
        negative << Bracketed(column) + QStringLiteral(" < 0");
    const auto row = FirstRow(table, columns, field, id, key, negative);
    if (row->Eof())
        return;
    // Columns are checked in list order; the first negative value in the lowest-keyed matching row
    // raises the error.
    for (const QString& column : columns) {
        const QVariant value = row->FieldByName(column);
        if (!value.isNull() && value.toDouble() < 0)
            throw TcError(QStringLiteral("Пересчет остановлен: в таблице [%1], строке %2, поле [%3] значение «%4» "
                                         "не может быть меньше нуля")
                              .arg(table, row->FieldByName(key).toString(), column, value.toString()));
    }
}

// Each list below is a function-local static, built once on the first call and returned by
// reference, so a caller may keep the reference.
const QStringList& TcRecountInput::AirInput()
{
    static const QStringList columns{"fact_emmision", "ust_pdv",        "ust_vsv",    "norm_pay_pdv",
                                     "norm_pay_vsv",  "factor_norm",    "factor_gas", "factor_ecol",
                                     "addit_factor2", "addit_factor12", "factor_infl"};
    return columns;
}

const QStringList& TcRecountInput::TransportInput()
{
    static const QStringList columns{"fuel_fact",     "norm_pay",       "factor_ecol",
                                     "addit_factor2", "addit_factor12", "factor_infl"};
    return columns;
}

const QStringList& TcRecountInput::WaterInput()
{
    static const QStringList columns{"fact_dump",       "ust_pds",     "ust_vss",       "norm_pay_pds", "norm_pay_vss",
                                     "factor_norm_pay", "factor_ecol", "addit_factor2", "factor_subst", "factor_infl"};
    return columns;
}

const QStringList& TcRecountInput::WasteInput()
{
    static const QStringList columns{"traff_formed",  "traff_import",  "traff_used",     "traff_del",
                                     "traff_export",  "traff_export1", "fact_overlim",   "lim",
                                     "mass",          "norm_pay",      "factor_place",   "factor_ecol",
                                     "addit_factor2", "factor_infl",   "factor_norm_pay"};
    return columns;
}

const QStringList& TcRecountInput::AirOutput()
{
    // These are the same seven columns that TAtmosphereModel::CalculateRow passes to RequireFinite
    // after it writes a row.
    static const QStringList columns{"incl_pdv", "incl_vsv", "incl_slv", "pay_pdv", "pay_vsv", "pay_slv", "total"};
    return columns;
}

const QStringList& TcRecountInput::TransportOutput()
{
    static const QStringList columns{"total"};
    return columns;
}

const QStringList& TcRecountInput::WaterOutput()
{
    static const QStringList columns{"incl_pds", "incl_vss", "incl_sls", "pay_pds", "pay_vss", "pay_sls", "total"};
    return columns;
}

const QStringList& TcRecountInput::WasteOutput()
{
    static const QStringList columns{"placed", "incl_lim", "incl_overlim", "total_lim", "total_over_lim", "total"};
    return columns;
}

const QStringList& TcRecountInput::SectionOutput()
{
    // Fifteen columns: the totals per kind of payment, then [sum_noprivelege] and [total], then
    // the four kbk sums.
    static const QStringList columns{"pdv",
                                     "vsv",
                                     "slv",
                                     "pay_transport",
                                     "pds",
                                     "vss",
                                     "sls",
                                     "garbage_lim",
                                     "garbage_overlim",
                                     "sum_noprivelege",
                                     "total",
                                     "kbk1",
                                     "kbk2",
                                     "kbk3",
                                     "kbk4"};
    return columns;
}

const QStringList& TcRecountInput::Reliefs()
{
    static const QStringList columns{"privelege_mp", "privelege_scb", "privelege_sewage"};
    return columns;
}
