/*
 * Builds the lists of the organisation manager and of the period choices from the data database.
 * Each list goes through Entries, which runs a statement and pairs one integer column with one
 * text column per row. OrderBy appends the sort clause for the chosen direction.
 */
#include "ops/org/TcOrganisationReads.h"

#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

namespace {
// Rows come in the statement's order. key and text name the columns to read, so an aliased column
// must be named by its alias.
QVector<TcOrganisationReads::Entry> Entries(const QString& sql, const QString& key, const QString& text)
{
    QVector<TcOrganisationReads::Entry> entries;
    const std::unique_ptr<TcQuery> rows = TcStorage::Query(sql);
    while (rows->Next())
        entries.append({rows->GetInteger(key), rows->GetString(text)});
    return entries;
}

QString OrderBy(const QString& column, TcOrganisationReads::Order order)
{
    // For example, column year with Descending gives " order by [year] desc".
    return QStringLiteral(" order by [") + column
           + (order == TcOrganisationReads::Order::Ascending ? QStringLiteral("] asc") : QStringLiteral("] desc"));
}
}

QVector<TcOrganisationReads::Entry> TcOrganisationReads::List()
{
    // The name is aliased to title, the column Entries is told to read.
    return Entries(QStringLiteral("SELECT [id_org], [name] as title from [org] order by [id_org] asc"),
                   QStringLiteral("id_org"), QStringLiteral("title"));
}

QString TcOrganisationReads::Name(int orgId)
{
    // The name is read as one scalar for the key and turned into text.
    return TcStorage::Scalar(QStringLiteral("name"),
                             QStringLiteral("select [name] from [org] where [id_org] = ") + QString::number(orgId))
        .toString();
}

QVector<TcOrganisationReads::Entry> TcOrganisationReads::Years(int orgId, Order order)
{
    // The year number is both the sort column and the text shown.
    return Entries(QStringLiteral("select [id_year], [year] from [year] where [id_org] = ") + QString::number(orgId)
                       + OrderBy(QStringLiteral("year"), order),
                   QStringLiteral("id_year"), QStringLiteral("year"));
}

QVector<TcOrganisationReads::Entry> TcOrganisationReads::Quarters(int yearId, Order order)
{
    // Quarters sort by their stored text, so ascending puts '1 кв' before '2 кв'.
    return Entries(QStringLiteral("select [id_quarter], [quarter] from [quarter] where [id_year] = ")
                       + QString::number(yearId) + OrderBy(QStringLiteral("quarter"), order),
                   QStringLiteral("id_quarter"), QStringLiteral("quarter"));
}
