/*
 * Reads the classifier lists and coefficients of the reference database. The list readers share
 * Items, which runs a statement on the reference connection and pairs each row's [id] with one
 * text column. RegionFactors and WaterCoef turn a chosen entry into its coefficients.
 */
#include "ops/factors/TcFactorsReads.h"

#include "base/TcSqlLiteral.h"
#include "calc/factors/TcCoefHelper.h"
#include "storage/TcDatabase.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

// The statement must select an [id] column and the named text column. Rows keep the order the
// statement gives, so without an ORDER BY the order is the database's.
QList<TcFactorsReads::TItem> TcFactorsReads::Items(const QString& sql, const QString& textField)
{
    QList<TItem> items;
    TcQuery rows(TcStorage::Spr().Query(sql));
    while (rows.Next())
        items.append({rows.GetInteger(QStringLiteral("id")), rows.GetString(textField)});
    return items;
}

QList<TcFactorsReads::TItem> TcFactorsReads::Regions()
{
    return Items(QStringLiteral("select [id], [area] from [factor_ecol]"), QStringLiteral("area"));
}

QList<TcFactorsReads::TItem> TcFactorsReads::Subjects()
{
    return Items(QStringLiteral("SELECT [id], [subject] FROM [subject] ORDER BY [subject] ASC"),
                 QStringLiteral("subject"));
}

QList<TcFactorsReads::TItem> TcFactorsReads::Rivers(int subjectId)
{
    // The subject key goes into the filter through TcSqlLiteral::Integer, and the rivers are
    // sorted by name.
    return Items(QStringLiteral("SELECT [id], [river] FROM [factor_water] WHERE [id_subject] = ")
                     + TcSqlLiteral::Integer(subjectId) + QStringLiteral(" ORDER BY [river] ASC"),
                 QStringLiteral("river"));
}

TcFactorsReads::TRegionFactors TcFactorsReads::RegionFactors(const QString& area)
{
    // The same from-where tail serves both scalar reads, one for each coefficient column.
    const QString where = QStringLiteral(" from [factor_ecol] where [area] = ") + TcSqlLiteral::Text(area);
    return {TcDbHelper::SprScalarString(QStringLiteral("factor1"), QStringLiteral("select [factor1]") + where),
            TcDbHelper::SprScalarString(QStringLiteral("factor2"), QStringLiteral("select [factor2]") + where)};
}

double TcFactorsReads::WaterCoef(int riverId)
{
    // The lookup is delegated to TcCoefHelper by the river's key.
    return TcCoefHelper::GetWaterCoef(riverId);
}
