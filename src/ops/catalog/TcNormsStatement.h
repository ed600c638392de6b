#pragma once

#include <QString>
#include <QStringList>

// The statement of a payment norms list narrowed by its filter boxes:
// "select * from [table] where ", then each condition followed by " and ",
// then "true" and the ordering. A condition tests its columns with like
// against the box's trimmed text anywhere in the value (several columns are
// joined by " or " in parentheses). The text goes in literally
// (TcSqlLiteral), so quotes, "%" and "_" typed stand for themselves.
class TcNormsStatement
{
public:
    // Whether a box holding only blanks still adds its condition (which then
    // matches every row with a value in the column).
    enum class Blank { Skip, Test };

    explicit TcNormsStatement(QString table) : m_table(std::move(table)) {}

    TcNormsStatement& Contains(const QStringList& columns, const QString& text, Blank blank = Blank::Skip);
    // A number typed in the user's form: the like operator sees a stored
    // number with the point as its decimal separator, so the user's separator
    // is searched as the point.
    TcNormsStatement& ContainsNumber(const QString& column, const QString& text, Blank blank = Blank::Skip);

    QString Text(const QString& ordering) const;

private:
    QString m_table;
    QString m_conditions;
};
