/*
 * Manages [cert_mappings] rows and reads a site's period through single-value queries on
 * TcDbHelper. New bindings get placeholder counts, and RecountPromMappings later writes the real
 * ones. It walks the site's permits from the newest begin date to the oldest, handing each the
 * begin of the permit before it. That lets RecountMapping cut an older permit's end. The day
 * counts come from TcCertDays, and the site's year and quarter from PromYear and PromQuarter.
 */
#include "calc/permits/TSertificateModel.h"

#include "base/TcSqlLiteral.h"
#include "model/TQuarterModel.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

namespace {
QString Num(int value)
{
    return QString::number(value);
}

// Reads one integer column of a single-row query.
int Scalar(const QString& field, const QString& sql)
{
    return TcDbHelper::ScalarInteger(field, sql);
}
}

bool TSertificateModel::Intersects(int certId, int promId)
{
    TcQuery permit(TcDbHelper::Query(QStringLiteral("select [date_begin], [date_end] from [certificate] where [id] = ")
                                     + Num(certId)));
    permit.Next();
    // Here the period is reached through the site's NV section ([type_nv].[id_year] and
    // [id_quarter]), not through the site's own columns as PromYear and PromQuarter do.
    const int nvId = Scalar(QStringLiteral("id_type"),
                            QStringLiteral("select [id_type] from [prom] where [id] = ") + Num(promId));
    TcQuery period(TcDbHelper::Query(QStringLiteral("select [id_year], [id_quarter] from [type_nv] where [id_type] = ")
                                     + Num(nvId)));
    period.Next();
    const QString quarterText = TcDbHelper::ScalarString(
        QStringLiteral("quarter"), QStringLiteral("select [quarter] from [quarter] where [id_quarter] = ")
                                       + Num(period.GetInteger(QStringLiteral("id_quarter"))));
    // The quarter number is parsed from the quarter's text by TQuarterModel.
    const int quarter = TQuarterModel::QuarterNumber(quarterText);
    const int year = Scalar(QStringLiteral("year"), QStringLiteral("select [year] from [year] where [id_year] = ")
                                                        + Num(period.GetInteger(QStringLiteral("id_year"))));
    // Uses the permit's full validity; the cut for a newer permit is not applied here.
    return TcCertDays::QuarterDays(TcCertDays::ToInstant(permit.GetDateTime(QStringLiteral("date_begin"))),
                                   TcCertDays::ToInstant(permit.GetDateTime(QStringLiteral("date_end"))), year, quarter)
           > 0;
}

// The dates are compared as the texts a reader shows, as the permit manager
// always did; equal dates give equal texts.
bool TSertificateModel::HasEqualCert(int certId, int promId)
{
    TcQuery own(
        TcDbHelper::Query(QStringLiteral("select [date_begin] from [certificate] where [id] = ") + Num(certId)));
    own.Next();
    const QString begin = own.GetString(QStringLiteral("date_begin"));
    TcQuery others(TcDbHelper::Query(
        QStringLiteral("select [certificate].[date_begin] from [certificate] inner join [cert_mappings] on "
                       "[cert_mappings].[id_cert] = [certificate].[id] where [cert_mappings].[id_prom] = ")
        + Num(promId) + QStringLiteral(" and [cert_mappings].[id_cert] <> ") + Num(certId)));
    while (others.Next()) {
        if (others.GetString(QStringLiteral("date_begin")) == begin)
            return true;
    }
    return false;
}

void TSertificateModel::CreateMapping(int certId, int promId)
{
    TcDbHelper::Exec(QStringLiteral("insert into [cert_mappings] ([id_prom], [id_cert], [year_days], "
                                    "[quarter_cross_days], [period_cross_days], [uuid]) values (")
                     + Num(promId) + QStringLiteral(", ") + Num(certId) + QStringLiteral(", 1, 1, 1, ")
                     + TcSqlLiteral::Text(TcStorage::GenerateUuid()) + QLatin1Char(')'));
}

void TSertificateModel::RemoveMapping(int certId, int promId)
{
    // Deletes every row for the pair, so a duplicated binding goes as well.
    TcDbHelper::Exec(QStringLiteral("delete from [cert_mappings] where [id_prom] = ") + Num(promId)
                     + QStringLiteral(" and [id_cert] = ") + Num(certId));
}

void TSertificateModel::RecountPromMappings(int promId)
{
    TcDataTransaction::Run([promId] {
        TcQuery mappings(TcDbHelper::Query(
            QStringLiteral("select [cert_mappings].[id], [cert_mappings].[id_cert], [certificate].[date_begin] from "
                           "[cert_mappings] inner join [certificate] on [certificate].[id] = [cert_mappings].[id_cert] "
                           "where [cert_mappings].[id_prom] = ")
            + Num(promId) + QStringLiteral(" order by [certificate].[date_begin] desc")));
        std::optional<TcCertDays::Instant> newerBegin;
        while (mappings.Next())
            newerBegin = RecountMapping(mappings.GetInteger(QStringLiteral("id")), promId, newerBegin);
    });
}

TcCertDays::Instant TSertificateModel::RecountMapping(int mappingId, int promId,
                                                      std::optional<TcCertDays::Instant> newerBegin)
{
    TcQuery permit(TcDbHelper::Query(
        QStringLiteral("select [certificate].[date_begin], [certificate].[date_end], [cert_mappings].[id_prom] from "
                       "[cert_mappings] inner join [certificate] on [certificate].[id] = [cert_mappings].[id_cert] "
                       "where [cert_mappings].[id] = ")
        + Num(mappingId)));
    permit.Next();
    const TcCertDays::Instant begin = TcCertDays::ToInstant(permit.GetDateTime(QStringLiteral("date_begin")));
    TcCertDays::Instant end = TcCertDays::ToInstant(permit.GetDateTime(QStringLiteral("date_end")));
    // Only ever shortens the end. An older permit that begins on the same day as the newer one
    // ends before its own begin and is zeroed below.
    if (newerBegin && end > *newerBegin - TcCertDays::MsecsPerDay)
        end = *newerBegin - TcCertDays::MsecsPerDay;

    // An empty or reversed validity writes 0, 0, 0. TCertRecount then skips the binding in its
    // prorated totals because yearDays is 0.
    if (begin >= end) {
        WriteCounts(mappingId, 0, 0, 0);
        return begin;
    }
    const int year = PromYear(promId);
    // yearDays is the length of the site's year; the other two counts are the validity's overlap
    // with the site's quarter and with its year.
    WriteCounts(mappingId, TcCertDays::DaysInYear(year), TcCertDays::QuarterDays(begin, end, year, PromQuarter(promId)),
                TcCertDays::YearDays(begin, end, year));
    return begin;
}

void TSertificateModel::WriteCounts(int mappingId, int yearDays, int quarterDays, int periodDays)
{
    TcDbHelper::Exec(QStringLiteral("update [cert_mappings] set [year_days] = ") + Num(yearDays)
                     + QStringLiteral(", [quarter_cross_days] = ") + Num(quarterDays)
                     + QStringLiteral(", [period_cross_days] = ") + Num(periodDays) + QStringLiteral(" where [id] = ")
                     + Num(mappingId));
}

int TSertificateModel::MappingCount(int promId)
{
    return TcDbHelper::Count(QStringLiteral("cert_mappings"), QStringLiteral("where [id_prom] = ") + Num(promId));
}

bool TSertificateModel::IsMapped(int certId, int promId)
{
    return TcDbHelper::Count(QStringLiteral("cert_mappings"), QStringLiteral("where [id_prom] = ") + Num(promId)
                                                                  + QStringLiteral(" and [id_cert] = ") + Num(certId))
           > 0;
}

int TSertificateModel::PromYear(int promId)
{
    return Scalar(QStringLiteral("year"), QStringLiteral("select [year].[year] from [prom] inner join [year] on "
                                                         "[year].[id_year] = [prom].[id_year] where [prom].[id] = ")
                                              + Num(promId));
}

int TSertificateModel::PromQuarter(int promId)
{
    // left(..., 1) keeps the first character of the quarter text, e.g. "1 кв" gives "1" and then
    // 1. toInt yields 0 if that character is not a digit.
    return TcDbHelper::ScalarString(
               QStringLiteral("quarter"),
               QStringLiteral("select left([quarter].[quarter], 1) as quarter from [prom] inner join "
                              "[quarter] on [quarter].[id_quarter] = [prom].[id_quarter] where "
                              "[prom].[id] = ")
                   + Num(promId))
        .toInt();
}

int TSertificateModel::PromKind(int promId)
{
    // The kind is [type_nv].[num] of the site's section, reached through [prom].[id_type].
    return Scalar(QStringLiteral("num"), QStringLiteral("select [type_nv].[num] from [prom] inner join [type_nv] on "
                                                        "[type_nv].[id_type] = [prom].[id_type] where [prom].[id] = ")
                                             + Num(promId));
}
