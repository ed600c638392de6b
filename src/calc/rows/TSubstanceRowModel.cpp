/*
 * Implements the machinery shared by the substance row models. It covers field access on the data
 * set's current record, guarded access to the coefficient set and the row cache, the finiteness
 * check before storing, the payment ceiling, classifier reads and duplicate warnings. Factors and
 * RowCache raise TcError until UpdateFactors or SetRowCache has supplied a pointer, so a derived
 * model never reads through a null. Warnings go to TErMessage with the data set's parent as owner,
 * and then control returns to the caller.
 */
#include "calc/rows/TSubstanceRowModel.h"

#include "base/TcError.h"
#include "base/TcFieldValue.h"
#include "base/TcNumFormatter.h"
#include "base/TcSqlLiteral.h"
#include "base/log/TErMessage.h"
#include "calc/factors/TcFactors.h"
#include "calc/recount/TcRecountInput.h"
#include "calc/rows/TRowCacheModel.h"
#include "platform/data/DataSet.h"
#include "platform/jet/JetRecordset.h"
#include "storage/TcDbHelper.h"

#include <QLocale>

namespace {
constexpr long double kLargestPayment = 100000000000.0L;
}

TSubstanceRowModel::TSubstanceRowModel(DataSet* grid) : m_grid(grid)
{
    // The data set is checked only here; every other member dereferences m_grid without a check.
    if (!m_grid)
        throw TcError(QStringLiteral("Модели строк не передан набор данных"));
}

DataField TSubstanceRowModel::Field(const QString& name) const
{
    // The column is looked up by name on every call, so every read and write needs the column in
    // the model's select.
    return m_grid->FieldByName(name);
}

long double TSubstanceRowModel::Extended(const QString& name) const
{
    return Field(name).AsExtended();
}

void TSubstanceRowModel::SetExtended(const QString& name, long double value) const
{
    Field(name).SetExtended(value);
}

void TSubstanceRowModel::SetValue(const QString& name, const QVariant& value) const
{
    Field(name).SetValue(value);
}

const TcFactors& TSubstanceRowModel::Factors() const
{
    if (!m_factors)
        throw TcError(QStringLiteral("У модели строк нет набора коэффициентов"));
    return *m_factors;
}

const TRowCacheModel& TSubstanceRowModel::RowCache() const
{
    if (!m_cache)
        throw TcError(QStringLiteral("У модели строк нет кэша"));
    return *m_cache;
}

// The check of the SQL recount, on the values as they would be stored.
void TSubstanceRowModel::RequireFinite(const QStringList& columns) const
{
    const QVariant key = Field(QStringLiteral("id")).Value();
    // A record not yet stored has a null id, so the error names it as new rather than by key.
    const QString row = key.isNull() ? QStringLiteral("(новая)") : key.toString();
    // Columns are checked in the given order, so the first non-finite one raises and the rest are
    // not reached.
    for (const QString& column : columns)
        TcRecountInput::RequireComputable(m_grid->TableName(), row, column, Field(column).Value());
}

long double TSubstanceRowModel::Inflation() const
{
    // The norm year comes from year_v on the record, so year_v must be written before this is
    // called for a fresh row.
    return RowCache().InflationFor(Field(QStringLiteral("year_v")).AsInteger());
}

long double TSubstanceRowModel::CheckedAmount(long double amount, long double norm, int multiplier) const
{
    // Example: amount 2e6, norm 745.4 and multiplier 100 give 1.4908e11, which is above the
    // ceiling, so a warning is shown and 0 is returned. With multiplier 1 the product is 1.49e9
    // and the amount is kept.
    if (amount * norm * multiplier <= kLargestPayment)
        return amount;
    Warn(QStringLiteral("Введенное вами значение ") + TcFieldValue::FormatDouble(static_cast<double>(amount), QLocale())
         + QStringLiteral(" слишком велико для расчета. Значение поля будет обнулено."));
    return 0.0L;
}

std::unique_ptr<JetRecordset> TSubstanceRowModel::ReadClassifier(const QString& table, int id)
{
    auto row = TcDbHelper::SprQuery(QStringLiteral("select * from [") + table + QStringLiteral("] where [id] = ")
                                    + QString::number(id));
    // A count of zero or of several gives null, so callers treat an ambiguous id like a missing
    // one.
    if (row->RecordCount() != 1)
        return nullptr;
    return row;
}

long double TSubstanceRowModel::Norm(const JetRecordset& row, const QString& column)
{
    const QVariant value = row.FieldByName(column);
    // A null norm becomes 0, and then every payment priced with it comes out 0.
    return value.isNull() ? 0.0L : TcNumFormatter::Normalize(TcFieldValue::AsExtended(value));
}

int TSubstanceRowModel::Number(const JetRecordset& row, const QString& column)
{
    // Spaces are trimmed first; text that is not an integer converts to 0, as QString::toInt does.
    return row.FieldByName(column).toString().trimmed().toInt();
}

// The name is escaped: a name with a double quote must not break the statement.
void TSubstanceRowModel::CheckDuplicate(const QString& table, const QString& nameColumn, const QString& name,
                                        const QString& ownerColumn, int ownerId) const
{
    CheckListed(table,
                QStringLiteral("[") + nameColumn + QStringLiteral("] = ") + TcSqlLiteral::Text(name)
                    + QStringLiteral(" and [") + ownerColumn + QStringLiteral("] = ") + QString::number(ownerId),
                QStringLiteral("Вещество \"") + name + QStringLiteral("\" уже присутствует в списке"));
}

void TSubstanceRowModel::CheckListed(const QString& table, const QString& condition, const QString& warning) const
{
    // Only the value 1 turns the check on; any other value skips the query entirely.
    if (RowCache().CachedCheckDuplicateSubstance != 1)
        return;
    const int count = TcDbHelper::ScalarInteger(QStringLiteral("num"), QStringLiteral("select count(*) as num from [")
                                                                           + table + QStringLiteral("] where ")
                                                                           + condition);
    // The method returns normally whether or not it warned.
    if (count > 0)
        Warn(warning);
}

void TSubstanceRowModel::Warn(const QString& text) const
{
    TErMessage::Warning(text, MessageOwner());
}

bool TSubstanceRowModel::CanChangeTo(int substanceId) const
{
    // The checks run in order: a non-empty set, a valid current row, then a different substance.
    // Re-choosing the same substance therefore changes nothing.
    return !m_grid->IsEmpty() && m_grid->CurrentRow() >= 0
           && Field(QStringLiteral("id_substance")).AsInteger() != substanceId;
}

void TSubstanceRowModel::PostNew() const
{
    // The first Post stores the appended record, which passes it through CalculateRow. The id is
    // read only after that, copied into ordering, and a second Post stores it for the order by
    // [ordering] of the selects.
    m_grid->Post();
    m_grid->Edit();
    SetValue(QStringLiteral("ordering"), Field(QStringLiteral("id")).Value());
    m_grid->Post();
}

// The view that owns the data set, when it made itself its parent.
QObject* TSubstanceRowModel::MessageOwner() const
{
    // This is the data set's QObject parent, which is null when none was set.
    return m_grid->parent();
}
