#pragma once

#include "calc/RowModelFixture.h"
#include "model/TQuarterModel.h"

// Waste objects over the row model fixture: a waste site in the fixture's
// first quarter of 2018, and the quarterly sites of one fixed waste object
// ("Полигон") in the quarters of 2018 a test chooses. Waste rows carry their
// own norm and factors, so the figures stay hand-checkable.
class WasteFixture : public RowModelFixture
{
protected:
    void SetUp() override
    {
        RowModelFixture::SetUp();
        wasteSite = AddSite(AddNv(section, 4));
        year = section;
        year.quarter = year.object = year.type = year.prom = 0;
    }

    // The fixed waste object of the organisation.
    int AddFixedObject(const QString& name = QStringLiteral("Полигон")) const
    {
        return Insert("prom_s", "id", {"id_org", "type", "name"}, {Num(section.org), "4", TcSqlLiteral::Text(name)});
    }

    // A waste site in quarter q of 2018 (the first quarter is the fixture's
    // own), tied to the fixed object, with its own OKTMO and NV section.
    Node QuarterSite(int quarter, int fixedId, const QString& name = QStringLiteral("Полигон, расчет")) const
    {
        Node node = year;
        node.quarter = quarter == 1 ? section.quarter
                                    : Insert("quarter", "id_quarter",
                                             QStringList{"id_org", "id_year", "quarter"} + FactorColumns(),
                                             QStringList{Num(year.org), Num(year.year),
                                                         TcSqlLiteral::Text(TQuarterModel::QuarterText(quarter))}
                                                 + DefaultFactors());
        node = AddSite(AddNv(AddSection(node), 4));
        TcDbHelper::Exec("update [prom] set [id_prom_s] = " + Num(fixedId) + ", [name] = " + TcSqlLiteral::Text(name)
                         + " where [id] = " + Num(node.prom));
        return node;
    }

    // A waste row as a clerk would have stored it: placed = formed, its limit
    // and columns 7 and 8, norm 100 and the above-limit multiplier 5.
    static int AddWaste(const Node& site, const QString& name, const QString& fkko, double placed, double limit,
                        double factLim, double factOverlim, int customId = -1)
    {
        return AddRow("garbage", site,
                      {"name", "fkko", "is_custom", "id_custom_fkko", "traff_formed", "placed", "lim", "fact_lim",
                       "fact_overlim", "norm_pay", "factor_norm_pay"},
                      {TcSqlLiteral::Text(name), TcSqlLiteral::Text(fkko), customId < 0 ? "0" : "-1", Num(customId),
                       Number(placed), Number(placed), Number(limit), Number(factLim), Number(factOverlim), "100",
                       "5"});
    }

    static QString Number(double value) { return TcSqlLiteral::Float(value); }

    Node wasteSite;
    Node year;
};
