#include "calc/recount/TcRecountInput.h"

#include "base/TcError.h"
#include "storage/TcDbHelper.h"

#include <cmath>

namespace {
bool Computable(const QVariant& value)
{
    if (value.isNull())
        return true;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return false;
    return std::isfinite(value.toDouble());
}
}

void TcRecountInput::Require(const QString& table, const QStringList& columns, const QString& field, int id,
                             const QString& key)
{
    QStringList bad;
    for (const QString& column : columns) {
        const QString value = QStringLiteral("[") + column + QStringLiteral("]");
        bad << QStringLiteral("VarType(") + value + QStringLiteral(") = 8 or Abs(") + value
                   + QStringLiteral(") > 1E+308");
    }
    const auto rows = TcDbHelper::Query(
        QStringLiteral("select top 1 [") + key + QStringLiteral("], [") + columns.join(QStringLiteral("], ["))
        + QStringLiteral("] from [") + table + QStringLiteral("] where [") + field + QStringLiteral("] = ")
        + QString::number(id) + QStringLiteral(" and (") + bad.join(QStringLiteral(" or "))
        + QStringLiteral(") order by [") + key + QStringLiteral("]"));
    if (rows->Eof())
        return;
    for (const QString& column : columns)
        RequireComputable(table, rows->FieldByName(key).toString(), column, rows->FieldByName(column));
}

void TcRecountInput::RequireComputable(const QString& table, const QString& row, const QString& column,
                                       const QVariant& value)
{
    if (!Computable(value))
        throw TcError(QStringLiteral("Пересчет остановлен: в таблице [%1], строке %2, поле [%3] значение «%4» "
                                     "не является числом, по которому можно рассчитать плату")
                          .arg(table, row, column, value.toString()));
}

void TcRecountInput::RequireNotNegative(const QString& table, const QStringList& columns, const QString& key, int id)
{
    const auto row = TcDbHelper::Query(QStringLiteral("select [") + columns.join(QStringLiteral("], ["))
                                       + QStringLiteral("] from [") + table + QStringLiteral("] where [") + key
                                       + QStringLiteral("] = ") + QString::number(id));
    if (row->Eof())
        return;
    for (const QString& column : columns) {
        const QVariant value = row->FieldByName(column);
        if (!value.isNull() && value.toDouble() < 0)
            throw TcError(QStringLiteral("Пересчет остановлен: в таблице [%1], строке %2, поле [%3] значение «%4» "
                                         "не может быть меньше нуля")
                              .arg(table, QString::number(id), column, value.toString()));
    }
}
