#pragma once

#include "base/TcSqlLiteral.h"
#include "calc/CalcFixture.h"
#include "support/LocaleScope.h"
#include "support/RecordedMessages.h"

#include <memory>
#include <ostream>

// The three day counts of a binding; -1 when there is no binding.
struct MappingDays
{
    int year = -1;
    int quarter = -1;
    int period = -1;
    bool operator==(const MappingDays&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const MappingDays& days)
{
    return out << '{' << days.year << ", " << days.quarter << ", " << days.period << '}';
}

// Sites of a chosen year, quarter and NV kind, permits with their validity
// and bindings, over a fresh data database. Messages are recorded; dates are
// shown in a Russian locale (dd.MM.yyyy).
class PermitFixture : public CalcFixture
{
protected:
    PermitFixture() : m_locale(LocaleScope::Russian()) {}

    void SetUp() override
    {
        CalcFixture::SetUp();
        org = AddOrg();
    }

    // A site of an NV section of the kind in quarter q of the year; the
    // year and quarter rows are shared by every site of that period.
    Node PeriodSite(int year, int quarter, int kind = 1)
    {
        Node node = org;
        node.year = TcDbHelper::ScalarInteger("id_year", "select [id_year] from [year] where [year] = " + Num(year));
        if (node.year == 0)
            node = AddYear(org, year);
        node.quarter = TcDbHelper::ScalarInteger("id_quarter", "select [id_quarter] from [quarter] where [id_year] = "
                                                                   + Num(node.year) + " and [quarter] = \""
                                                                   + Num(quarter) + " кв\"");
        if (node.quarter == 0) {
            node.quarter = Insert(
                "quarter", "id_quarter", QStringList{"id_org", "id_year", "quarter"} + FactorColumns(),
                QStringList{Num(node.org), Num(node.year), "\"" + Num(quarter) + " кв\""} + DefaultFactors());
        }
        return AddSite(AddNv(AddSection(node), kind));
    }

    // A permit of the organisation valid from begin to end (ISO dates).
    int Permit(const QString& begin, const QString& end, int type = 1, const QString& number = "1-П")
    {
        return Insert("certificate", "id",
                      {"id_org", "type", "date", "number", "date_begin", "date_end", "unit_measure"},
                      {Num(org.org), Num(type), TcSqlLiteral::Text(begin), TcSqlLiteral::Text(number),
                       TcSqlLiteral::Text(begin), TcSqlLiteral::Text(end), "\"тонна/год\""});
    }

    static MappingDays MappingCounts(int certId, int promId)
    {
        const auto row = TcDbHelper::Query("select [year_days], [quarter_cross_days], [period_cross_days] from "
                                           "[cert_mappings] where [id_cert] = "
                                           + Num(certId) + " and [id_prom] = " + Num(promId));
        if (row->IsEmpty())
            return {};
        return {row->FieldByName("year_days").toInt(), row->FieldByName("quarter_cross_days").toInt(),
                row->FieldByName("period_cross_days").toInt()};
    }

    RecordedMessages messages;
    Node org;

private:
    LocaleScope m_locale;
};
