/*
 * Builds the correction quarter that the golden report files are made from, using the helpers of
 * PortalFixture. CorrectionQuarter first creates the organisation, year, quarter, OKTMO sections,
 * NV sections and sites. It then hands those nodes to the static Add functions, which put
 * substance, fuel, discharge and waste rows under them. The last of these adds the permits, their
 * substance and waste rows, and their bindings to sites. Sites must exist before their rows and
 * bindings, so the tree is built before any rows are added. The value returned is the quarter's
 * id, which the export tests pass to their exporters.
 */
#pragma once

#include "reports/PortalFixture.h"

// The quarters behind the expected files under golden/.
class PortalQuarter : public PortalFixture
{
protected:
    // adicom-correction.xml: the second correction of quarter 3 of 2016 of an
    // organisation ("org") with two OKTMO sections.
    //   Section 71701000: an air site in a protected area of a city with two
    //   substance rows, two transport rows, a water outlet and a waste object
    //   with three rows; a relief of 3667.52.
    //   Section 71702000: an air site with one row and bound to two permits,
    //   an air site without rows or permits, a water NV section without
    //   sites; a social relief of 26.30.
    // Permits: air (bound to the first air site and the row site of the second
    // section), transport (type 2, bound to the same site: no document),
    // water and waste. Stored totals of the sections are 0: the export
    // recounts them from the payments of the rows.
    int CorrectionQuarter()
    {
        // Every other node hangs from this one, so the tests reach the whole tree only through the
        // id returned at the end.
        const Node quarter = Quarter(Year(Org("org"), 2016), 3, 2);
        // The third argument holds three comma-separated amounts. This section fills the first
        // slot and the next section fills the second, which is how one relief and one social
        // relief are stored.
        const Node s1 = Section(quarter, "71701000", "3667.52, 0, 0");
        const Node s2 = Section(quarter, "71702000", "0, 26.3, 0");

        // The uuid, name and address texts are fixed, so each run writes the same identifiers and
        // texts and the output can match the files under golden/.
        const Node air1 = Site(
            Nv(s1, 1), {"uuid", "name", "address"},
            {Text("e0000000000000000000000000000001"), Text("Котельная № 1"), Text("г. Тюмень, ул. Заводская, 5")}, 1,
            1);
        const Node air2 = Site(Nv(s2, 1), {"uuid", "name", "address"},
                               {Text("e0000000000000000000000000000002"), Text("Склад"), Text("с. Каменка")});
        // The transport NV section gets no Site. Its fuel rows are attached straight to the NV
        // node.
        const Node transport = Nv(s1, 2);
        const Node water = Site(Nv(s1, 3), {"uuid", "name", "address"},
                                {Text("e0000000000000000000000000000003"), Text("Выпуск № 1"), Text("р. Тура")});
        // This is the only site given prom_zona, spec_polygon and factor_place. The other sites
        // pass just uuid, name and address.
        const Node waste = Site(Nv(s1, 4), {"uuid", "name", "address", "prom_zona", "spec_polygon", "factor_place"},
                                {Text("e0000000000000000000000000000004"), Text("Полигон ТБО"),
                                 Text("Тюменский р-н, 12 км"), "-1", "-1", "0.3"},
                                0, 1);
        // The node is not kept because nothing is attached to it later.
        Site(air2, {"uuid", "name", "address"},
             {Text("e0000000000000000000000000000005"), Text("Гараж"), Text("с. Каменка, ул. Лесная")});
        // The return value is dropped because no site or row is added under this NV section.
        Nv(s2, 3);

        AddAirRows(air1, air2);
        AddTransportRows(transport);
        AddWaterRow(water);
        AddWasteRows(waste);
        // The permits are created under the quarter node passed here. The site nodes are needed
        // for the bindings.
        AddPermits(quarter, air1, air2, water, waste);
        return quarter.quarter;
    }

    // The rows follow one pattern: incl_pdv + incl_vsv + incl_slv equals fact_emmision (1.25 + 0.5
    // + 0.25 = 2), and total is the sum of the three payments (822.81 + 1645.61 + 4114.03 =
    // 6582.45). The first two rows go to air1 and the third to air2.
    static void AddAirRows(const Node& air1, const Node& air2)
    {
        const QStringList columns{"id_substance",  "code",        "name",        "ust_pdv",       "ust_vsv",
                                  "fact_emmision", "incl_pdv",    "incl_vsv",    "incl_slv",      "norm_pay_pdv",
                                  "norm_pay_vsv",  "factor_norm", "factor_ecol", "addit_factor2", "addit_factor12",
                                  "factor_infl",   "pay_pdv",     "pay_vsv",     "pay_slv",       "total"};
        AddRow("atmosphere", air1, columns, {"900001",  "301",    Text("Азота диоксид"),
                                             "1.25",    "0.5",    "2",
                                             "1.25",    "0.5",    "0.25",
                                             "138.8",   "694",    "5",
                                             "1.9",     "2",      "1.2",
                                             "1.04",    "822.81", "1645.61",
                                             "4114.03", "6582.45"});
        // This row has id_substance -1, like its permit row in AddPermits. Its ust_pdv of
        // 0.000123456789012 has fifteen decimals, more than the twelve that TcReportFormat::Fixed
        // keeps in its test (0.000123456789).
        AddRow("atmosphere", air1, columns,
               {"-1",
                "0",
                Text("Пыль неорганическая"),
                "0.000123456789012",
                "0",
                "0.0001",
                "0.0001",
                "0",
                "0",
                "36.6",
                "183",
                "5",
                "1.9",
                "2",
                "1.2",
                "1.04",
                "0.02",
                "0",
                "0",
                "0.02"});
        // This is the only row of the second section's air site. With 2.675 in fact_emmision, the
        // stored value falls just below the half, which TcReportFormatTest rounds to 2.67.
        AddRow("atmosphere", air2, columns, {"900002", "330",   Text("Серы диоксид"),
                                             "10",     "0",     "2.675",
                                             "2.675",  "0",     "0",
                                             "45.4",   "227",   "5",
                                             "1.9",    "1",     "1",
                                             "1.04",   "126.3", "0",
                                             "0",      "126.3"});
    }

    // Each total is the product of fuel_fact, norm_pay and the four factors, rounded to two
    // decimals. For example, 12.3456 × 1.3 × 1.9 × 1 × 1.2 × 1.04 ≈ 38.056, giving 38.06, and
    // 0.0625 × 2.6 × 1.9 × 1 × 1.2 × 1.04 ≈ 0.385, giving 0.39.
    static void AddTransportRows(const Node& transport)
    {
        const QStringList columns{"code",           "fuel_kind",   "unit_measure", "id_substance",
                                  "fuel_fact",      "norm_pay",    "factor_ecol",  "addit_factor2",
                                  "addit_factor12", "factor_infl", "total"};
        AddRow("transport", transport, columns,
               {Text("2"), Text("Бензин"), Text("тонна"), "-1", "12.3456", "1.3", "1.9", "1", "1.2", "1.04", "38.06"});
        AddRow("transport", transport, columns,
               {Text("7"), Text("Газ природный"), Text("тысяча куб. метров"), "-1", "0.0625", "2.6", "1.9", "1", "1.2",
                "1.04", "0.39"});
    }

    // The three incl parts add up to fact_dump (0.8125 + 0.1 + 0.0875 = 1), and total is the sum
    // of the payments (1120.5 + 689.12 + 3015.55 = 4825.17). The factor_subst of 1.1234567 has
    // seven decimals, the count used for it in TcReportFormatTest.
    static void AddWaterRow(const Node& water)
    {
        AddRow("water", water,
               {"id_substance", "code",          "name",         "ust_pds",      "ust_vss",      "fact_dump",
                "incl_pds",     "incl_vss",      "incl_sls",     "norm_pay_pds", "norm_pay_vss", "factor_norm_pay",
                "factor_ecol",  "addit_factor2", "factor_subst", "factor_infl",  "pay_pds",      "pay_vss",
                "pay_sls",      "total"},
               {"900011",  "12",     Text("Взвешенные вещества"),
                "0.8125",  "0.1",    "1",
                "0.8125",  "0.1",    "0.0875",
                "975",     "4875",   "5",
                "1.21",    "1",      "1.1234567",
                "1.04",    "1120.5", "689.12",
                "3015.55", "4825.17"});
    }

    // In each row, total_lim + total_over_lim = total: 1520.73 + 0, 6900.4 + 13800.8 = 20701.2,
    // and 0 + 0. In the second row, total_lim is 5 × 1327 × 1.04 = 6900.4.
    static void AddWasteRows(const Node& waste)
    {
        const QStringList columns{"fkko",           "name",         "class_danger",  "danger_type",  "lim",
                                  "fact_lim",       "fact_overlim", "traff_formed",  "traff_import", "traff_used",
                                  "traff_del",      "traff_export", "traff_export1", "placed",       "incl_lim",
                                  "incl_overlim",   "mass",         "norm_pay",      "factor_infl",  "total_lim",
                                  "total_over_lim", "total"};
        // The traff_export1 value of 0.000001 is the smallest value that still shows at six
        // decimals in TcReportFormatTest.
        AddRow("garbage", waste, columns,
               {Text("7 33 100 01 72 4"),
                Text("Мусор от офисных и бытовых помещений"),
                "4",
                Text("1. Прочие виды"),
                "100",
                "80.5",
                "0",
                "30.25",
                "0",
                "1.5",
                "0",
                "2",
                "0.000001",
                "26.75",
                "26.75",
                "0",
                "0",
                "95",
                "1.04",
                "1520.73",
                "0",
                "1520.73"});
        AddRow("garbage", waste, columns,
               {Text("4\t06 110 01 31 3"),
                Text("Отходы минеральных масел"),
                "3",
                Text("3. Отходы, сформированные в добывающей промышленности"),
                "5",
                "5",
                "2",
                "7",
                "0",
                "0",
                "0",
                "0",
                "0",
                "7",
                "5",
                "2",
                "0",
                "1327",
                "1.04",
                "6900.4",
                "13800.8",
                "20701.2"});
        // This row has zeros everywhere except traff_formed, mass and factor_infl. Its
        // traff_formed of 0.0000005 is the value that TcReportFormatTest rounds to 0.000000 at six
        // decimals.
        AddRow("garbage", waste, columns,
               {Text("9 11 200 02 39 3"),
                Text("Шлам очистки"),
                "3",
                Text("2. Отходы, перерабатывающей промышленности"),
                "0",
                "0",
                "0",
                "0.0000005",
                "0",
                "0",
                "0",
                "0",
                "0",
                "0",
                "0",
                "0",
                "1234.5678915",
                "0",
                "1",
                "0",
                "0",
                "0"});
    }

    // Permit returns the new permit's id. That id becomes id_cert in the permit's substance or
    // waste rows and is the permit given to Bind.
    static void AddPermits(const Node& org, const Node& air1, const Node& air2, const Node& water, const Node& waste)
    {
        const int air = Permit(org, 1, "ПДВ-15/1", Day(2015, 12, 1), Day(2016, 1, 1), Day(2020, 12, 31));
        const int other = Permit(org, 2, "Т-2", Day(2016, 1, 10), Day(2016, 1, 10), Day(2017, 1, 9));
        const int waterPermit = Permit(org, 3, "НДС-7", Day(2016, 2, 10), Day(2016, 3, 1), Day(2021, 2, 28));
        const int wastePermit = Permit(org, 4, "ПНООЛР-3", Day(2014, 5, 20), Day(2014, 6, 1), Day(2019, 5, 31));

        // These rows match the air rows by id_substance: 900001 for the first and -1 for the dust
        // row.
        const QStringList airColumns{"id_cert", "name", "code", "pdv", "vsv", "id_substance"};
        Insert("atmosphere_cert", "id", airColumns, {Num(air), Text("Азота диоксид"), "301", "12.5", "0", "900001"});
        Insert("atmosphere_cert", "id", airColumns,
               {Num(air), Text("Пыль неорганическая"), "0", "0.000123456789012", "1.5", "-1"});
        // This row matches the water row through id_substance 900011.
        Insert("water_cert", "id", {"id_cert", "name", "code", "pds", "vss", "id_substance"},
               {Num(waterPermit), Text("Взвешенные вещества"), "12", "3.25", "0.5", "900011"});
        // Insert returns the new id. The second waste permit row refers to it through
        // id_custom_fkko.
        const int custom = Insert("custom_fkko", "id", {"fkko", "name", "class_danger"},
                                  {Text("1 11 111 11 11 1"), Text("Своя смесь"), "3"});
        // The first row has id_custom_fkko -1 and is_custom 0. The second row points at the custom
        // entry and has is_custom -1.
        const QStringList wasteColumns{"id_cert", "name", "fkko", "limit", "id_custom_fkko", "is_custom"};
        Insert("waste_cert", "id", wasteColumns,
               {Num(wastePermit), Text("Мусор от офисных и бытовых помещений"), Text("7 33 100 01 72 4"), "120.5", "-1",
                "0"});
        Insert("waste_cert", "id", wasteColumns,
               {Num(wastePermit), Text("Своя смесь"), Text("1\t11 111 11 11 1"), "0.25", Num(custom), "-1"});

        // In the order of the sites, of the permits and of the bindings alike,
        // so that no join order of the engine changes the report.
        Bind(air, air1, "c0000000000000000000000000000001");
        // The air permit is bound to both air sites. The second site is also bound to the type 2
        // permit, which gets no substance rows here.
        Bind(air, air2, "c0000000000000000000000000000002");
        Bind(other, air2, "c0000000000000000000000000000003");
        Bind(waterPermit, water, "c0000000000000000000000000000004");
        Bind(wastePermit, waste, "c0000000000000000000000000000005");
    }
};
