#pragma once

#include <QString>
#include <QStringList>

// The statement of a searchable classifier list: the base select, then, when
// any condition applies, " where" and the conditions, each preceded by a
// blank and joined by " and", then the tail (an ordering). Search texts go in
// as like patterns that take them literally (TcSqlLiteral), so quotes, "%"
// and "_" typed by the user stand for themselves.
class TcSearchStatement
{
public:
    explicit TcSearchStatement(QString select) : m_select(std::move(select)) {}

    // "[column] like" the trimmed text anywhere; nothing for a blank text.
    TcSearchStatement& Contains(const QString& column, const QString& text);
    // "[column] like" the value starting with the prefix; nothing for an
    // empty prefix.
    TcSearchStatement& StartsWith(const QString& column, const QString& prefix);
    // A condition of the caller's own, as it is; nothing when empty.
    TcSearchStatement& Condition(const QString& condition);

    QString Text(const QString& tail = QString()) const;

private:
    QString m_select;
    QStringList m_conditions;
};
