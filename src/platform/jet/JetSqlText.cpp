/*
 * Builds SQLite text: names in double quotes and literals in single quotes, with each embedded
 * quote doubled (O'Neil becomes 'O''Neil'), and an expression bound to the layer's collation.
 */
#include "platform/jet/JetSqlText.h"

#include "platform/jet/JetCollation.h"

QString JetSqlText::Identifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString JetSqlText::String(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString JetSqlText::Collated(const QString& sql)
{
    return QLatin1Char('(') + sql + QStringLiteral(") COLLATE ") + QLatin1String(JetCollation::Name);
}
