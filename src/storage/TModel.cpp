/*
 * Turns a model's columns and SQL literals into INSERT and UPDATE text against its table; the
 * update targets the row whose key equals Id. These methods only build strings, and the value
 * forms come from TcSqlLiteral.
 */
#include "storage/TModel.h"

#include "base/TcFieldValue.h"
#include "base/TcSqlLiteral.h"
#include "storage/TcStorage.h"

#include <QStringList>

TModel::TModel(const QString& entityName, const QString& entityPKName)
    : entityName(entityName), entityPKName(entityPKName)
{
}

int TModel::GetLastId() const
{
    // The key is taken as the largest value in the key column, not from the insert itself.
    const QVariant last = TcStorage::Scalar(QStringLiteral("lastId"), QStringLiteral("SELECT MAX([") + entityPKName
                                                                          + QStringLiteral("]) as lastId FROM [")
                                                                          + entityName + QStringLiteral("]"));
    return static_cast<int>(TcFieldValue::AsInteger(last));
}

QString TModel::InsertSql(const QString& columns, const QString& values) const
{
    return QStringLiteral("INSERT INTO [") + entityName + QStringLiteral("] (") + columns + QStringLiteral(") VALUES (")
           + values + QStringLiteral(")");
}

QString TModel::UpdateSql(const QString& assignments) const
{
    return QStringLiteral("UPDATE [") + entityName + QStringLiteral("] SET ") + assignments + QStringLiteral(" WHERE [")
           + entityPKName + QStringLiteral("] = ") + QString::number(Id);
}

QString TModel::InsertSql(const TModelValues& values) const
{
    QStringList columns;
    QStringList literals;
    // Columns and literals are gathered in the list's order, so the two joined lists line up
    // position by position.
    for (const auto& [field, literal] : values) {
        columns.append(QLatin1Char('[') + field.FieldName() + QLatin1Char(']'));
        literals.append(literal);
    }
    return InsertSql(columns.join(QStringLiteral(", ")), literals.join(QStringLiteral(", ")));
}

QString TModel::UpdateSql(const TModelValues& values) const
{
    QStringList assignments;
    for (const auto& [field, literal] : values)
        assignments.append(QLatin1Char('[') + field.FieldName() + QStringLiteral("] = ") + literal);
    return UpdateSql(assignments.join(QStringLiteral(", ")));
}

QString TModel::FloatToSql(double value)
{
    return TcSqlLiteral::Float(value);
}

QString TModel::Escape(const QString& text)
{
    return TcSqlLiteral::Escape(text);
}
