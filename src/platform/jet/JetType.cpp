/*
 * Maps a declared column type to a JetType. The text is trimmed and upper-cased, any size in
 * parentheses is cut off, and the remaining name is looked up among Jet and common SQL spellings.
 * TEXT, VARCHAR and CHAR depend on whether a size was given.
 */
#include "platform/jet/JetType.h"

#include <QHash>

JetType JetTypeFromDeclared(const QString& declared)
{
    static const QHash<QString, JetType> byName = {
        {QStringLiteral("COUNTER"), JetType::Counter}, {QStringLiteral("AUTOINCREMENT"), JetType::Counter},
        {QStringLiteral("LONG"), JetType::Long},       {QStringLiteral("INTEGER"), JetType::Long},
        {QStringLiteral("INT"), JetType::Long},        {QStringLiteral("SHORT"), JetType::Short},
        {QStringLiteral("SMALLINT"), JetType::Short},  {QStringLiteral("BYTE"), JetType::Byte},
        {QStringLiteral("DOUBLE"), JetType::Double},   {QStringLiteral("FLOAT"), JetType::Float},
        {QStringLiteral("REAL"), JetType::Float},      {QStringLiteral("SINGLE"), JetType::Float},
        {QStringLiteral("MONEY"), JetType::Money},     {QStringLiteral("CURRENCY"), JetType::Money},
        {QStringLiteral("YESNO"), JetType::YesNo},     {QStringLiteral("BIT"), JetType::YesNo},
        {QStringLiteral("LOGICAL"), JetType::YesNo},   {QStringLiteral("MEMO"), JetType::Memo},
        {QStringLiteral("LONGTEXT"), JetType::Memo},   {QStringLiteral("DATETIME"), JetType::DateTime},
        {QStringLiteral("DATE"), JetType::DateTime},   {QStringLiteral("TIME"), JetType::DateTime},
    };
    QString name = declared.trimmed().toUpper();
    const int paren = name.indexOf(QLatin1Char('('));
    const bool sized = paren >= 0;
    if (sized)
        name = name.left(paren).trimmed();
    // TEXT(60) is Text and bare TEXT is Memo. A size after any other name, as in LONG(4), is
    // simply ignored.
    if (name == QLatin1String("TEXT") || name == QLatin1String("VARCHAR") || name == QLatin1String("CHAR"))
        return sized ? JetType::Text : JetType::Memo;
    // Names missing from the table, empty text included, give Unknown.
    return byName.value(name, JetType::Unknown);
}
