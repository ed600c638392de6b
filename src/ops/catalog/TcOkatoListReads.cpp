/*
 * Reads the OKATO table of the reference database for the picker: the searchable list through
 * TcSearchStatement and TcListOpener, and the region, type and district lists through TcQuery. The
 * level of a row is in [Поле2] (2 regions, 3 types, 4 districts), and a lower level is found by
 * the leading characters of the higher one's code. The picker therefore calls Regions, then Types
 * and TypeCode with a region's code, then Districts with the type's code.
 */
#include "ops/catalog/TcOkatoListReads.h"

#include "base/TcSqlLiteral.h"
#include "ops/catalog/TcListOpener.h"
#include "ops/catalog/TcSearchStatement.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"

namespace {
// Column of the display name, used both inside statements and to read values from rows.
const QString kName = QStringLiteral("Поле3");

// Collects a code and name pair from each row in the order the query returns them; no rows gives
// an empty vector.
QVector<TcOkatoListReads::Entry> Entries(const QString& sql)
{
    QVector<TcOkatoListReads::Entry> entries;
    TcQuery rows(TcDbHelper::SprQuery(sql));
    while (rows.Next())
        entries.append({rows.GetString(QStringLiteral("code")), rows.GetString(kName)});
    return entries;
}
}

void TcOkatoListReads::Open(DataSet& list, const QString& codePrefix, const QString& code, const QString& territory,
                            const QString& settlement)
{
    // A blank box or an empty prefix adds no condition, and without a tail the rows come in the
    // engine's order.
    TcListOpener::Reference(list, TcSearchStatement(QStringLiteral("select * from [okato]"))
                                      .StartsWith(QStringLiteral("code"), codePrefix)
                                      .Contains(QStringLiteral("code"), code)
                                      .Contains(kName, territory)
                                      .Contains(QStringLiteral("Поле4"), settlement)
                                      .Text());
}

QVector<TcOkatoListReads::Entry> TcOkatoListReads::Regions()
{
    return Entries(QStringLiteral("select [code], [Поле3] from [okato] where [Поле2] = 2 order by [Поле3]"));
}

QStringList TcOkatoListReads::Types(const QString& regionCode)
{
    QStringList names;
    // Grouping by name returns a name once even when several type rows of the region share it. For
    // the region code "45123", left(2) gives "45", so only codes starting with "45" match.
    TcQuery rows(TcDbHelper::SprQuery(QStringLiteral("select [Поле3] from [okato] where [Поле2] = 3 and [code] like ")
                                      + TcSqlLiteral::LikePrefix(regionCode.left(2))
                                      + QStringLiteral(" group by [Поле3]")));
    while (rows.Next())
        names << rows.GetString(kName);
    return names;
}

QString TcOkatoListReads::TypeCode(const QString& typeName, const QString& regionCode)
{
    // Ordering by code makes the value read the lowest code bearing that name within the region.
    return TcDbHelper::SprScalarString(QStringLiteral("code"),
                                       QStringLiteral("select [code] from [okato] where [Поле3] = ")
                                           + TcSqlLiteral::Text(typeName) + QStringLiteral(" and [code] like ")
                                           + TcSqlLiteral::LikePrefix(regionCode.left(2))
                                           + QStringLiteral(" order by [code]"));
}

QVector<TcOkatoListReads::Entry> TcOkatoListReads::Districts(const QString& typeCode)
{
    // For the type code "45263", left(3) gives "452", so the districts are the level-4 rows whose
    // codes start with "452".
    return Entries(QStringLiteral("select [code], [Поле3] from [okato] where [Поле2] = 4 and [code] like ")
                   + TcSqlLiteral::LikePrefix(typeCode.left(3)));
}
