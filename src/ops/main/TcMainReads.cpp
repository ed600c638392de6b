/*
 * Answers the main window's start-up and print questions with single scalar reads through
 * TcDbHelper. These are the first organisation, whether any exists, whether the reference version
 * text matches the program's, and the quarter a print is made of.
 */
#include "ops/main/TcMainReads.h"

#include "base/TcSqlLiteral.h"
#include "base/TcVersion.h"
#include "storage/TcDbHelper.h"

#include <QString>

int TcMainReads::FirstOrgId()
{
    // Ascending order makes the first row the one with the lowest key.
    return TcDbHelper::ScalarInteger(QStringLiteral("id_org"),
                                     QStringLiteral("select [id_org] from [org] order by [id_org] asc"));
}

bool TcMainReads::HasOrganisation()
{
    return TcDbHelper::Count(QStringLiteral("org"), QString()) > 0;
}

bool TcMainReads::ReferenceIsCurrent()
{
    const QString table = QStringLiteral("Version");
    // A reference database without a [Version] table counts as not current instead of failing the
    // read.
    if (!TcDbHelper::SprTableExists(table))
        return false;
    const QString version = TcDbHelper::SprScalarString(table, QStringLiteral("select [Version] from [Version]"));
    // Spaces around the stored text are ignored; the rest must equal the program's version
    // exactly.
    return version.trimmed() == TcVersion::Program();
}

int TcMainReads::PrintQuarterId(int orgId, int level, int year, int quarter)
{
    // The level widens the filter step by step: 0 (or below) keeps the organisation alone, 1 adds
    // the year number, and 2 adds the quarter text. For example, quarter 3 at level 2 adds
    // [quarter].[quarter] = '3 кв'.
    QString condition = QStringLiteral("[quarter].[id_org] = ") + QString::number(orgId);
    if (level >= 1)
        condition += QStringLiteral(" and [year].[year] = ") + QString::number(year);
    if (level >= 2)
        condition += QStringLiteral(" and [quarter].[quarter] = ")
                     + TcSqlLiteral::Text(QString::number(quarter) + QStringLiteral(" кв"));
    // top 1 with year and quarter text both descending picks the newest matching quarter.
    return TcDbHelper::ScalarInteger(
        QStringLiteral("id_quarter"),
        QStringLiteral("select top 1 [quarter].[id_quarter] from [quarter] inner join [year] on [year].[id_year] = "
                       "[quarter].[id_year] where ")
            + condition + QStringLiteral(" order by [year].[year] desc, [quarter].[quarter] desc"));
}
