#pragma once

#include "storage/TModelField.h"

#include <QList>
#include <QString>

#include <utility>

// The written columns of a model row, each with its value as an SQL literal,
// in the order of the statement.
using TModelValues = QList<std::pair<TModelField, QString>>;

// Base of the table models: the table (entityName, without brackets), its key
// column (entityPKName) and the key of the row the model stands for (Id).
// Builds the model's INSERT and UPDATE statements; values reach the text in
// the literal forms of TcSqlLiteral.
class TModel
{
public:
    TModel(const QString& entityName, const QString& entityPKName);
    virtual ~TModel() = default;
    TModel(const TModel&) = delete;
    TModel& operator=(const TModel&) = delete;

    int Id = 0;

    const QString& EntityName() const { return entityName; }
    const QString& EntityPKName() const { return entityPKName; }

    // The largest key of the table, which is the key of the row just inserted.
    int GetLastId() const;
    QString InsertSql(const QString& columns, const QString& values) const;
    QString UpdateSql(const QString& assignments) const;
    QString InsertSql(const TModelValues& values) const;
    QString UpdateSql(const TModelValues& values) const;

    static QString FloatToSql(double value);
    static QString Escape(const QString& text);

protected:
    QString entityName;
    QString entityPKName;
};
