/*
 * Accumulates a norms filter's conditions in one string, each ending with " and ", so Text can
 * close the chain with "true" whether or not any condition was added.
 */
#include "ops/catalog/TcNormsStatement.h"

#include "base/TcSqlLiteral.h"

#include <QLocale>

TcNormsStatement& TcNormsStatement::Contains(const QStringList& columns, const QString& text, Blank blank)
{
    const QString trimmed = text.trimmed();
    // An empty box never adds a condition; a box of blanks adds one only under Blank::Test, and
    // then searches for the empty trimmed text.
    if (text.isEmpty() || (trimmed.isEmpty() && blank == Blank::Skip))
        return *this;
    const QString pattern = TcSqlLiteral::LikeContains(trimmed);
    QStringList tests;
    for (const QString& column : columns)
        tests << QLatin1Char('[') + column + QStringLiteral("] like ") + pattern;
    // One column needs no parentheses; several are or-joined inside parentheses so the outer "and"
    // binds the whole group.
    const QString condition = tests.size() == 1
                                  ? tests.constFirst()
                                  : QLatin1Char('(') + tests.join(QStringLiteral(" or ")) + QLatin1Char(')');
    m_conditions += condition + QStringLiteral(" and ");
    return *this;
}

TcNormsStatement& TcNormsStatement::ContainsNumber(const QString& column, const QString& text, Blank blank)
{
    QString dotted = text;
    // With a comma as the locale's separator, "1,5" becomes "1.5" before the search.
    dotted.replace(QLocale().decimalPoint(), QStringLiteral("."));
    return Contains({column}, dotted, blank);
}

QString TcNormsStatement::Text(const QString& ordering) const
{
    return QStringLiteral("select * from [") + m_table + QStringLiteral("] where ") + m_conditions
           + QStringLiteral("true ") + ordering;
}
