/*
 * Changes a year's number and rewrites the [factor_infl] column of the year's substance rows from
 * the [infl] row for the new number. Change reads [infl_03] and [infl_05] first, outside the
 * transaction. Then, in one transaction, it renumbers the [year] row and runs one update per
 * table. Each update selects its rows with a subquery built by RowsOfYear. The subquery walks from
 * the row through its owners up to [year] and matches the organisation and the new number, so the
 * renumbering must run first.
 */
#include "calc/hierarchy/TcChangeYear.h"

#include "base/TcSqlLiteral.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

#include <QStringList>

namespace {
QString Num(int value)
{
    return QString::number(value);
}

// Each join ends with one closing parenthesis; RowsOfYear opens as many before the first table,
// the nesting that Jet SQL requires for chained inner joins.
QString Join(const QString& table, const QString& key, const QString& owner, const QString& ownerKey)
{
    return QStringLiteral(" inner join [") + owner + QStringLiteral("] on [") + owner + QStringLiteral("].[") + ownerKey
           + QStringLiteral("] = [") + table + QStringLiteral("].[") + key + QStringLiteral("])");
}
}

QString TcChangeYear::Waste2005Condition()
{
    // The danger-type texts are compared literally, so they must match the stored values character
    // for character.
    return QStringLiteral("[class_danger] = 5 and ([danger_type] = \"1. Прочие виды\" or [danger_type] = "
                          "\"2. Отходы, перерабатывающей промышленности\")");
}

QString TcChangeYear::RowsOfYear(const QString& table, int orgId, int year)
{
    QStringList joins;
    // Transport rows hang on the NV section directly, the others on a site.
    if (table == QLatin1String("transport")) {
        joins << Join(table, QStringLiteral("id_type"), QStringLiteral("type_nv"), QStringLiteral("id_type"));
    } else {
        joins << Join(table, QStringLiteral("id_prom"), QStringLiteral("prom"), QStringLiteral("id"))
              << Join(QStringLiteral("prom"), QStringLiteral("id_type"), QStringLiteral("type_nv"),
                      QStringLiteral("id_type"));
    }
    joins << Join(QStringLiteral("type_nv"), QStringLiteral("id_object"), QStringLiteral("object"),
                  QStringLiteral("id_object"))
          << Join(QStringLiteral("object"), QStringLiteral("id_quarter"), QStringLiteral("quarter"),
                  QStringLiteral("id_quarter"))
          << Join(QStringLiteral("quarter"), QStringLiteral("id_year"), QStringLiteral("year"),
                  QStringLiteral("id_year"));
    // Counts the opening parentheses from the joins. For example, water goes through prom,
    // type_nv, object, quarter and year, so five "(" precede [water]; transport skips prom and
    // gets four.
    return QStringLiteral("select [") + table + QStringLiteral("].[id] from ") + QString(joins.size(), QLatin1Char('('))
           + QLatin1Char('[') + table + QLatin1Char(']') + joins.join(QString())
           + QStringLiteral(" where [year].[id_org] = ") + Num(orgId) + QStringLiteral(" and [year].[year] = ")
           + Num(year);
}

void TcChangeYear::Update(const QString& table, const QString& value, int orgId, int year)
{
    // value is an SQL expression rather than a literal, so each row can take a different
    // coefficient.
    TcStorage::Exec(QStringLiteral("update [") + table + QStringLiteral("] set [factor_infl] = ") + value
                    + QStringLiteral(" where [id] in (") + RowsOfYear(table, orgId, year) + QLatin1Char(')'));
}

void TcChangeYear::Change(int yearId, int orgId, int year)
{
    double infl03 = 0.0;
    double infl05 = 0.0;
    TcQuery infl(
        TcDbHelper::SprQuery(QStringLiteral("select [infl_03], [infl_05] from [infl]  where [year] = ") + Num(year)));
    // With no [infl] row for the year, both coefficients stay 0 and every row's [factor_infl] is
    // set to 0.
    if (infl.Next()) {
        infl03 = infl.GetDouble(QStringLiteral("infl_03"));
        infl05 = infl.GetDouble(QStringLiteral("infl_05"));
    }
    const QString value03 = TcSqlLiteral::Float(infl03);
    const QString value05 = TcSqlLiteral::Float(infl05);
    TcDataTransaction::Run([&] {
        // Must come first: the row updates below find their rows by [year].[year] equal to the new
        // number.
        TcStorage::Exec(QStringLiteral("update [year] set [year]=") + Num(year) + QStringLiteral(" where [id_year]=")
                        + Num(yearId));
        // Base year 2003 takes infl_03, every other (an unset one included) infl_05.
        const QString byBaseYear = QStringLiteral("IIf([year_v] = 2003, ") + value03 + QStringLiteral(", ") + value05
                                   + QLatin1Char(')');
        // Air, transport and water follow the base-year rule, with [year_v] read separately for
        // each row.
        for (const char* table : {"atmosphere", "transport", "water"})
            Update(QString::fromLatin1(table), byBaseYear, orgId, year);
        // Waste uses the opposite branch: rows that match Waste2005Condition take infl_05, and
        // every other waste row takes infl_03.
        Update(QStringLiteral("garbage"),
               QStringLiteral("IIf(") + Waste2005Condition() + QStringLiteral(", ") + value05 + QStringLiteral(", ")
                   + value03 + QLatin1Char(')'),
               orgId, year);
    });
}
