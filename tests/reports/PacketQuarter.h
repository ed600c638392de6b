#pragma once

#include "reports/PortalQuarter.h"
#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"

// The quarters behind the expected packet sets: golden/avia/ is the
// correction quarter of the federal report, golden/avia-primary/ the
// primary quarter below.
class PacketQuarter : public PortalQuarter
{
protected:
    // Quarter 1 of 2017, a primary report that still carries the number of
    // an earlier correction (switching back to primary keeps it). Three
    // OKTMO sections in this order:
    //   71701000: the transport NV section first (its own coefficients:
    //     region 9002, both additional ones), then stationary air with two
    //     sites of their own coefficients, water, and waste with two objects.
    //     Rows are inserted so that their ids run against the site order,
    //     telling the sorted packets from the unsorted ones. Names and
    //     addresses carry every character that needs escaping (the
    //     registration number an apostrophe it keeps); waste rows of class 5
    //     of two kinds; one fuel kind found in DirTransport.
    //   71702000: no NV sections and no rows, a relief on waste water only.
    //   71703000: transport alone, numbered 3 after the empty section.
    int PrimaryQuarter()
    {
        AddPrimaryReferenceRows();
        const Node quarter = Quarter(Year(Org("org"), 2017), 1, 0);
        TcStorage::Exec(QStringLiteral("update [quarter] set [num_corr] = 3"));
        TcStorage::Exec(QStringLiteral("update [org] set [telephone] = ") + Text("(3452) 00-00-02 \"доб. 5\" & <7>")
                        + QStringLiteral(", [address_street] = ") + Text("ул. 'Мира', 2 & 3"));

        const Node s1 = Section(quarter, "71701000", "10.5, 0, 0");
        TcStorage::Exec(QStringLiteral("update [object] set [reg_num] = ") + Text("71-0117-000001 'П'")
                        + QStringLiteral(", [okato] = ") + Text("71401000000") + QStringLiteral(" where [id_object] = ")
                        + Num(s1.object));
        const Node transport = Nv(s1, 2);
        SetFactors("type_nv", "id_type", transport.type, 1, 1, 9002);
        const Node air = Nv(s1, 1);
        const Node siteA = Site(air, {"name", "address", "regnv"},
                                {Text("Цех \"А\" & 'Б'"), Text("ул. <Лесная>, 1"), Text("НВ <71> \"1\" & 'П'")});
        SetFactors("prom", "id", siteA.prom, 0, 1, 9002);
        const Node siteB = Site(air, {"name", "address"}, {Text("Котельная"), Text("ул. Полевая, 2")}, 1, 0);
        const Node outlet = Site(Nv(s1, 3), {"name", "address"}, {Text("Выпуск № 2"), Text("р. Тура & 'Пышма'")}, 1, 0);
        const Node wasteNv = Nv(s1, 4);
        const Node landfill = Site(wasteNv, {"name", "address"}, {Text("Полигон"), Text("Тюменский р-н, 12 км")});
        const Node sludge = Site(wasteNv, {"name", "address", "regnv"},
                                 {Text("Шламонакопитель \"Ш-1\""), Text("Тюменский р-н, 15 км"), Text("71 & 72")});

        Section(quarter, "71702000", "0, 0, 1.5");
        const Node s3 = Section(quarter, "71703000", "0, 0, 0");

        AddPrimaryAirRows(siteA, siteB);
        AddPrimaryTransportRows(transport, Nv(s3, 2));
        AddRow("water", outlet,
               {"id_substance", "code", "name", "ust_pds", "ust_vss", "fact_dump", "incl_pds", "incl_vss", "incl_sls",
                "norm_pay_pds", "norm_pay_vss", "factor_subst", "factor_infl", "pay_pds", "pay_vss", "pay_sls",
                "total"},
               {"900011", "12", Text("Взвешенные вещества"), "0.5", "0.25", "1", "0.5", "0.25", "0.25", "975", "4875",
                "1.5", "1.08", "50.5", "60.25", "0.04", "110.79"});
        AddPrimaryWasteRows(landfill, sludge);
        return quarter.quarter;
    }

private:
    // Ecological region 9002 and one fuel of the transport classifier.
    static void AddPrimaryReferenceRows()
    {
        TcDbHelper::SprExec("insert into [factor_ecol] ([id], [area], [factor1], [factor2]) values (9002, "
                            "\"Второй район\", 1.15, 1.3)");
        TcDbHelper::SprExec("insert into [DirTransport] ([id], [type_fuel], [code_moscow], [norm_pay], [unit_measure], "
                            "[year], [density]) values (900101, \"Дизельное топливо\", \"3\", 0.5, \"тонна\", "
                            "\"2017\", 0.84)");
    }

    static void SetFactors(const QString& table, const QString& key, int id, int cb1, int cb2, int region)
    {
        TcStorage::Exec(
            QStringLiteral("update [%1] set [cb1] = %2, [cb2] = %3, [atmosphere_factor_id] = %4 where [%5] = %6")
                .arg(table)
                .arg(cb1)
                .arg(cb2)
                .arg(region)
                .arg(key)
                .arg(id));
    }

    // The row of site B first: its id is the lowest while its site sorts last.
    static void AddPrimaryAirRows(const Node& siteA, const Node& siteB)
    {
        const QStringList columns{"id_substance",  "code",     "name",     "ust_pdv",  "ust_vsv",
                                  "fact_emmision", "incl_pdv", "incl_vsv", "incl_slv", "factor_gas",
                                  "pay_pdv",       "pay_vsv",  "pay_slv",  "total"};
        AddRow("atmosphere", siteB, columns,
               {"900002", "330", Text("Серы диоксид"), "3.5", "0", "4.25", "3.5", "0", "0.75", "0.5", "100.1", "0",
                "200.2", "300.3"});
        AddRow("atmosphere", siteA, columns,
               {"900001", "301", Text("Азота диоксид"), "0.00001", "1234.56789012345678", "0.00001", "0.00001", "0",
                "0", "1", "0.01", "0", "0", "0.01"});
        AddRow("atmosphere", siteA, columns,
               {"-1", "0", Text("Пыль древесная"), "12", "6", "20", "12", "6", "2", "1", "1000", "2500.55", "3000.45",
                "6501"});
    }

    static void AddPrimaryTransportRows(const Node& first, const Node& third)
    {
        const QStringList columns{"code", "fuel_kind", "unit_measure", "fuel_fact", "total"};
        AddRow("transport", first, columns, {Text("3"), Text("Дизельное топливо"), Text("тонна"), "1.5", "10.25"});
        AddRow("transport", first, columns, {Text("5"), Text("Керосин"), Text("тонна"), "0.000002", "0"});
        AddRow("transport", third, columns, {Text("2"), Text("Бензин"), Text("тонна"), "7", "9.1"});
    }

    // The sludge row first, as with the air rows.
    static void AddPrimaryWasteRows(const Node& landfill, const Node& sludge)
    {
        const QStringList columns{"fkko",         "name",           "class_danger",  "danger_type",  "unit_measure",
                                  "lim",          "fact_lim",       "fact_overlim",  "traff_formed", "traff_import",
                                  "traff_export", "placed",         "incl_lim",      "incl_overlim", "mass",
                                  "norm_pay",     "factor_ecol",    "addit_factor2", "factor_infl",  "factor_place",
                                  "total_lim",    "total_over_lim", "total"};
        AddRow("garbage", sludge, columns,
               {Text("9 11 200 02 39 5"),
                Text("Шлам \"нефтяной\" <сырой> & 'мокрый'"),
                "5",
                Text("2. Отходы, перерабатывающей промышленности"),
                Text("т"),
                "2.5",
                "2.5",
                "0.5",
                "3",
                "0.125",
                "0",
                "3",
                "2.5",
                "0.5",
                "0",
                "0.7",
                "1.6",
                "2",
                "1.08",
                "0.3",
                "1.81",
                "6.05",
                "7.86"});
        AddRow("garbage", landfill, columns,
               {Text("7 33 100 01 72 5"),
                Text("Смет с территории"),
                "5",
                Text("1. Прочие виды"),
                Text("т"),
                "10",
                "1.25",
                "0",
                "1.25",
                "0",
                "0.00001",
                "1.25",
                "1.25",
                "0",
                "0.5",
                "17.3",
                "1.6",
                "1",
                "1.08",
                "1",
                "20",
                "0",
                "20"});
        AddRow("garbage", landfill, columns,
               {Text("3 61 222 01 10 1"),
                Text("Лампы ртутные"),
                "1",
                Text("1. Прочие виды"),
                Text("шт"),
                "0",
                "0",
                "0.001",
                "0.001",
                "0",
                "0",
                "0.001",
                "0",
                "0.001",
                "0",
                "4643.7",
                "1.6",
                "1",
                "1.08",
                "1",
                "0",
                "40.12",
                "40.12"});
    }
};
