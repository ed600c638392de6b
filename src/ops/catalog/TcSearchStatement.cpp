/*
 * Collects conditions in a list and joins them only in Text, so the where clause appears only when
 * at least one condition was added.
 */
#include "ops/catalog/TcSearchStatement.h"

#include "base/TcSqlLiteral.h"

TcSearchStatement& TcSearchStatement::Contains(const QString& column, const QString& text)
{
    const QString trimmed = text.trimmed();
    // A text of blanks adds nothing.
    if (!trimmed.isEmpty())
        m_conditions << QLatin1Char('[') + column + QStringLiteral("] like ") + TcSqlLiteral::LikeContains(trimmed);
    return *this;
}

TcSearchStatement& TcSearchStatement::StartsWith(const QString& column, const QString& prefix)
{
    // The prefix is not trimmed, so a prefix of a single blank still adds a condition.
    if (!prefix.isEmpty())
        m_conditions << QLatin1Char('[') + column + QStringLiteral("] like ") + TcSqlLiteral::LikePrefix(prefix);
    return *this;
}

TcSearchStatement& TcSearchStatement::Condition(const QString& condition)
{
    if (!condition.isEmpty())
        m_conditions << condition;
    return *this;
}

QString TcSearchStatement::Text(const QString& tail) const
{
    QString text = m_select;
    if (!m_conditions.isEmpty())
        text += QStringLiteral(" where ") + m_conditions.join(QStringLiteral(" and "));
    // The tail is appended as it stands, so it must begin with its own blank, as the OKTMO
    // ordering " order by ..." does.
    return text + tail;
}
