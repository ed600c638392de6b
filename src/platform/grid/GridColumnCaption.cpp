/*
 * Builds the name a message gives a grid column from its title. The header levels are trimmed and
 * a trailing all-digit level is split off as the column number. The remaining levels are joined
 * with spaces, trailing colons are dropped, and the field name is used when nothing is left.
 */
#include "platform/grid/GridColumnCaption.h"

#include <algorithm>

namespace {

bool IsNumber(const QString& level)
{
    return !level.isEmpty() && std::all_of(level.begin(), level.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

QString GridColumnCaption::Of(const GridColumn& column)
{
    QStringList levels;
    for (const QString& level : column.title.split(QLatin1Char('|')))
        levels << level.trimmed();
    const QString number = !levels.isEmpty() && IsNumber(levels.last()) ? levels.takeLast() : QString();
    QString name = levels.join(QLatin1Char(' ')).trimmed();
    while (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    if (name.isEmpty())
        name = column.field;
    const QString quoted = QStringLiteral("«%1»").arg(name);
    // Example: "Установл. | ПДВ: | 4" gives "«Установл. ПДВ» (столбец 4)"; without an all-digit
    // last level only the quoted name is returned.
    return number.isEmpty() ? quoted : QStringLiteral("%1 (столбец %2)").arg(quoted, number);
}

QStringList GridColumnCaption::Of(const QList<GridColumn>& columns, const QStringList& fields)
{
    QStringList captions;
    for (const QString& field : fields) {
        const auto found = std::find_if(columns.begin(), columns.end(),
                                        [&field](const GridColumn& column) { return column.field == field; });
        captions << (found == columns.end() ? QStringLiteral("«%1»").arg(field) : Of(*found));
    }
    return captions;
}
