#pragma once

#include "base/TcSqlLiteral.h"
#include "calc/CalcFixture.h"
#include "calc/factors/TcFactors.h"
#include "calc/rows/TSubstanceRowModel.h"
#include "platform/data/DataSet.h"
#include "support/LocaleScope.h"
#include "support/RecordedMessages.h"

#include <QStringList>

#include <memory>

// A hierarchy down to one site of each kind (report year 2018) over the data
// database and a copy of the generated reference database, in which the
// inflation coefficients of 2018 are set to 2.33 (norms of 2003) and 1.2
// (norms of 2005). Messages are recorded; numbers shown to the user follow a
// Russian locale (comma).
class RowModelFixture : public CalcFixture
{
protected:
    static constexpr double kInfl03 = 2.33;
    static constexpr double kInfl05 = 1.2;

    RowModelFixture() : m_locale(LocaleScope::Russian()) {}

    void SetUp() override
    {
        CalcFixture::SetUp();
        TcDbHelper::SprExec(QStringLiteral("update [infl] set [infl_03] = 2.33, [infl_05] = 1.2 where [year] = 2018"));
        section = AddSection(AddQuarter(AddYear(AddOrg(), 2018)));
        airSite = AddSite(AddNv(section, 1));
        transportNv = AddNv(section, 2);
        waterSite = AddSite(AddNv(section, 3));
    }

    // Opens the model's rows, written back to the table, each recomputed by
    // the model before it is stored (as the views wire it).
    static void OpenRows(DataSet& rows, TSubstanceRowModel& model, const QString& sql, const QString& table)
    {
        rows.SetCommandText(sql);
        rows.SetTable(table, QStringLiteral("id"));
        rows.SetBeforePost([&model](DataSet&) { model.CalculateRow(); });
        rows.Open();
    }

    // Stores the row again, as the view does after an edit.
    static void Recalculate(DataSet& rows, int id)
    {
        ASSERT_TRUE(rows.Locate(QStringLiteral("id"), id));
        rows.Edit();
        rows.Post();
    }

    // Each listed column of the row against its expected value.
    static void ExpectColumns(const QString& table, int id, const QStringList& columns,
                              std::initializer_list<double> expected, const char* name)
    {
        int column = 0;
        for (double value : expected) {
            EXPECT_NEAR(Double(table, columns[column], id), value, 1e-12)
                << name << ": " << columns[column].toStdString();
            ++column;
        }
    }

    // A permit of the organisation with one substance, bound to the site with
    // the given day counts; returns the permit's id.
    int AddPermit(const Node& site, const QString& certTable, const QString& name, const QString& permitted,
                  const QString& temporary, int quarterDays, int yearDays) const
    {
        const bool air = certTable == QStringLiteral("atmosphere_cert");
        const int cert = Insert("certificate", "id", {"id_org", "type"}, {Num(site.org), air ? "1" : "3"});
        Insert(certTable, "id", {"id_cert", "name", "code", air ? "pdv" : "pds", air ? "vsv" : "vss"},
               {Num(cert), TcSqlLiteral::Text(name), "0", permitted, temporary});
        Insert("cert_mappings", "id", {"id_prom", "id_cert", "year_days", "quarter_cross_days", "period_cross_days"},
               {Num(site.prom), Num(cert), Num(yearDays), Num(quarterDays), Num(quarterDays)});
        return cert;
    }

    static QString Text(const QString& table, const QString& column, int id)
    {
        return TcDbHelper::ScalarString(column, QStringLiteral("select [") + column + QStringLiteral("] from [") + table
                                                    + QStringLiteral("] where [id] = ") + QString::number(id));
    }

    RecordedMessages messages;
    Node section, airSite, transportNv, waterSite;

private:
    LocaleScope m_locale;
};
