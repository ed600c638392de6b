/*
 * Gives the organisation dialogs what they read: the [rpn] bodies and a suffix lookup on the
 * reference connection, and a name check against [org] in the data database.
 */
#include "ops/org/TcOrgReads.h"

#include "base/TcSqlLiteral.h"
#include "storage/TcDatabase.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

QList<TcOrgReads::Agency> TcOrgReads::Agencies(AgencyOrder order)
{
    // Any order other than FullName sorts by short_name.
    const QString column = order == AgencyOrder::FullName ? QStringLiteral("full_name") : QStringLiteral("short_name");
    TcQuery rows(TcStorage::Spr().Query(QStringLiteral("select [id], [full_name], [short_name] from [rpn] order by [")
                                        + column + QStringLiteral("] asc")));
    QList<Agency> agencies;
    while (rows.Next())
        agencies.append({rows.GetInteger(QStringLiteral("id")), rows.GetString(QStringLiteral("short_name")),
                         rows.GetString(QStringLiteral("full_name"))});
    return agencies;
}

int TcOrgReads::AgencyEndingWith(const QString& nameEnd)
{
    // The LIKE pattern is '%' followed by the text, so it matches full names that end with it; '%'
    // or '_' inside the text still act as wildcards. With several matches, the first row returned
    // wins.
    return TcStorage::Spr()
        .Scalar(QStringLiteral("id"), QStringLiteral("select [id] from [rpn] where [full_name] like ")
                                          + TcSqlLiteral::Text(QLatin1Char('%') + nameEnd))
        .toInt();
}

bool TcOrgReads::NameExists(const QString& name)
{
    // count(*) yields one row, the number of organisations with exactly this name; any count above
    // 0 means the name is taken.
    return TcStorage::Scalar(QStringLiteral("num"), QStringLiteral("select count(*) as num from [org] where [name] = ")
                                                        + TcSqlLiteral::Text(name))
               .toInt()
           > 0;
}
