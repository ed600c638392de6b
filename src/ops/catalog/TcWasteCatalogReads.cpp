/*
 * Builds the FKKO catalogue search on the reference database, deriving a hazard class column from
 * each code's last digit, and lists the organisation's own wastes from the data database. The
 * class typed in a box and the class chosen as a filter each add their own condition, and both may
 * apply together, joined by "and".
 */
#include "ops/catalog/TcWasteCatalogReads.h"

#include "base/TcSqlLiteral.h"
#include "ops/catalog/TcListOpener.h"
#include "ops/catalog/TcSearchStatement.h"

namespace {
// The hazard class is the code's last digit; headings (0) have none.
const char* const kCatalogueSelect =
    "select *, iif(Right([fkko], 1) between \"1\" and \"5\", Right([fkko], 1), \"\") as [class_danger] from [fkko]";

bool IsClass(int value)
{
    return value >= 1 && value <= 5;
}

// Digit 3 gives the pattern "%3", which like matches against every code ending in 3.
QString EndsWith(int digit)
{
    return QStringLiteral("[fkko] like ") + TcSqlLiteral::Text(QLatin1Char('%') + QString::number(digit));
}
}

QString TcWasteCatalogReads::CatalogueStatement(const QString& code, const QString& title, int classFilter,
                                                const QString& typedClass)
{
    TcSearchStatement statement(QString::fromUtf8(kCatalogueSelect));
    statement.Contains(QStringLiteral("fkko"), code).Contains(QStringLiteral("title"), title);
    // Text that is not a number converts to 0, which is outside 1 to 5, so it adds no condition;
    // typing "3" keeps codes ending in 3 and so leaves out the headings.
    if (const int typed = typedClass.trimmed().toInt(); IsClass(typed))
        statement.Condition(EndsWith(typed));
    // A heading (code ending in 0) stays with the wastes of the class it groups.
    if (IsClass(classFilter))
        statement.Condition(QLatin1Char('(') + EndsWith(classFilter) + QStringLiteral(" or ") + EndsWith(0)
                            + QLatin1Char(')'));
    return statement.Text();
}

void TcWasteCatalogReads::OpenCatalogue(DataSet& list, const QString& code, const QString& title, int classFilter,
                                        const QString& typedClass)
{
    TcListOpener::Reference(list, CatalogueStatement(code, title, classFilter, typedClass));
}

void TcWasteCatalogReads::OpenCustom(DataSet& list)
{
    // The organisation's wastes are listed whole, with no condition and no ordering.
    TcListOpener::Data(list, QStringLiteral("select * from [custom_fkko]"));
}
