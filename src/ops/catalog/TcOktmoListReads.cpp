/*
 * Builds the OKTMO search statement and opens it on the reference database.
 */
#include "ops/catalog/TcOktmoListReads.h"

#include "base/TcSqlLiteral.h"
#include "ops/catalog/TcListOpener.h"
#include "ops/catalog/TcSearchStatement.h"

QString TcOktmoListReads::Statement(const QString& code, const QString& region)
{
    const QString name = region.trimmed();
    // For a non-blank name the ordering starts with an iif that gives 0 to a row whose region
    // equals the name ignoring case and 1 to every other row, so exact matches sort first. A blank
    // name orders by code alone.
    const QString exactFirst = name.isEmpty() ? QString()
                                              : QStringLiteral("iif(UCase([region]) = UCase(")
                                                    + TcSqlLiteral::Text(name) + QStringLiteral("), 0, 1), ");
    return TcSearchStatement(QStringLiteral("select * from [oktmo]"))
        .Contains(QStringLiteral("oktmo"), code)
        .Contains(QStringLiteral("region"), region)
        .Text(QStringLiteral(" order by ") + exactFirst + QStringLiteral("[oktmo]"));
}

void TcOktmoListReads::Open(DataSet& list, const QString& code, const QString& region)
{
    TcListOpener::Reference(list, Statement(code, region));
}
