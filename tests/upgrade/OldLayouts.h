/*
 * Builds old database layouts through the program's shared connections: statements for the data
 * database go through Data, those for the reference database through Spr. CreateLayout chooses a
 * builder by version, and the builders chain downward, each starting from the next newer layout:
 * 3.6 and 3.7 from the current schema, 3.4 from 3.6, 3.3 from 3.4, and 3.2 and 3.0 from 3.3. Each
 * chain ends with db_version set to the layout's own version. Layout 2.5 is written with CREATE
 * TABLE alone, and FillLayout25 fills it with rows whose codes and names CreateReference(true)
 * puts into the reference tables.
 */
#pragma once

#include "model/schema/TcDataSchema.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"

#include <QString>

// Data databases at the older layouts the migration chain knows, built from
// those layouts in the shared connections' folder, and a small reference
// database with the conversion tables.
class OldLayouts
{
public:
    // Data statements go to the data database through TcDbHelper::Exec, Spr statements to the
    // reference database through SprExec.
    static void Data(const QString& sql) { TcDbHelper::Exec(sql); }
    static void Spr(const QString& sql) { TcDbHelper::SprExec(sql); }
    static void Data(std::initializer_list<const char*> statements)
    {
        // Each statement is read as UTF-8, since many carry Cyrillic text, and they run in list
        // order.
        for (const char* sql : statements)
            Data(QString::fromUtf8(sql));
    }
    static void Spr(std::initializer_list<const char*> statements)
    {
        for (const char* sql : statements)
            Spr(QString::fromUtf8(sql));
    }

    // The reference database of this release; with conversions, the tables
    // that convert old codes hold rows for the fixture's data.
    static void CreateReference(bool withConversions)
    {
        // The version row is written in both cases; without conversions nothing else is created.
        Spr({"CREATE TABLE [Version] ([Version] TEXT(20))", "insert into [Version] ([Version]) values (\"3.9.3 \")"});
        if (!withConversions)
            return;
        // These rows line up with FillLayout25. OKATO 45286000000 has an OKTMO row, while
        // 11111111111 has none. The old name in the second rpn row matches the second
        // organisation's agency, while the first organisation's agency is in no row. The
        // coefficients 1, 2, 3 map to water factor 7. 5490270101003 has one new FKKO code,
        // 9120040001004 has two and 1111111111111 none.
        Spr({
            "CREATE TABLE [oktmo] ([oktmo] TEXT(11), [okato] TEXT(11), [region] TEXT)",
            "insert into [oktmo] values (\"45301000\", \"45286000000\", \"Москва\")",
            "CREATE TABLE [rpn] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [full_name] TEXT(255), [short_name] "
            "TEXT(255), [old_name] TEXT(255))",
            "insert into [rpn] ([full_name], [old_name]) values (\"Управление А\", \"Старое управление А\")",
            "insert into [rpn] ([full_name], [old_name]) values (\"Управление Б\", \"Старое управление Б\")",
            "CREATE TABLE [factor_water] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [river] TEXT(255))",
            "insert into [factor_water] ([id], [river]) values (5, \"Волга\")",
            "insert into [factor_water] ([id], [river]) values (7, \"Ока\")",
            "CREATE TABLE [factor_water_converter] ([cb4] LONG, [cb5] LONG, [cb6] LONG, [water_factor_id] LONG)",
            "insert into [factor_water_converter] values (1, 2, 3, 7)",
            "CREATE TABLE [fkko] ([fkko] TEXT(32), [title] TEXT)",
            "insert into [fkko] values (\"40000000001\", \"Новый отход один\")",
            "insert into [fkko] values (\"40000000002\", \"Новый отход два\")",
            "insert into [fkko] values (\"40000000003\", \"Новый отход три\")",
            "CREATE TABLE [fkko_converter] ([old_fkko] TEXT(32), [new_fkko] TEXT(32))",
            "insert into [fkko_converter] values (\"5490270101003\", \"40000000001\")",
            "insert into [fkko_converter] values (\"9120040001004\", \"40000000002\")",
            "insert into [fkko_converter] values (\"9120040001004\", \"40000000003\")",
            "CREATE TABLE [DirGarbage] ([id] TEXT(20), [name] TEXT(255), [class_danger] SHORT)",
            "insert into [DirGarbage] values (\"12\", \"Старый свой отход\", NULL)",
            "insert into [DirGarbage] values (\"5490270101003\", \"Старый отход\", 4)",
            "CREATE TABLE [DirAtmosphere] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [code1] TEXT(10), [name] "
            "TEXT(255))",
            "insert into [DirAtmosphere] ([id], [code1], [name]) values (5, \"0301\", \"Азота диоксид\")",
            "CREATE TABLE [DirWater] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [code1] TEXT(10), [name] "
            "TEXT(255))",
            "insert into [DirWater] ([id], [code1], [name]) values (9, \"12\", \"Нефть\")",
            "CREATE TABLE [DirTransport] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [type_fuel] TEXT(255), "
            "[code_moscow] TEXT(10))",
            "insert into [DirTransport] ([id], [type_fuel], [code_moscow]) values (3, \"Бензин\", \"B1\")",
        });
    }

    // The oldest layout: no settings table, coefficient columns cb1 … cb6,
    // cf as text, payments and amounts as nullable doubles, permits in one
    // table [cert_full].
    static void CreateLayout25()
    {
        // The closing parenthesis belongs to this tail. Every head passed to table therefore
        // leaves its column list open, and the tail adds cb1 … cb6, cf as a double and rbK.
        const QString factors = QStringLiteral(
            ", [cb1] LONG, [cb2] LONG, [cb3] LONG, [cb4] LONG, [cb5] LONG, [cb6] LONG, [cf] DOUBLE, [rbK] DOUBLE)");
        const auto table = [&](const char* head) { Data(QString::fromUtf8(head) + factors); };
        table("CREATE TABLE [org] ([id_org] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [name] TEXT, [inn] TEXT, [kpp] "
              "TEXT, [rtn] TEXT, [address] TEXT, [telephone] TEXT, [director] TEXT, [gl_buh] TEXT, [type] TEXT, "
              "[type_prod] LONG, [dir_date] DATETIME, [gl_buh_date] DATETIME, [auto_limit] YESNO, [auto_msg_v] YESNO, "
              "[auto_msg_klass] YESNO, [auto_msg_dbl] YESNO, [auto_tree] YESNO, [active] YESNO");
        table("CREATE TABLE [year] ([id_year] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_org] LONG, [year] LONG");
        table("CREATE TABLE [quarter] ([id_quarter] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_year] LONG, "
              "[id_org] LONG, [quarter] TEXT, [director] TEXT, [gl_buh] TEXT, [date_dir] DATETIME, [date_gl_buh] "
              "DATETIME, [pages] LONG");
        // [object] is built by hand because its fourteen money columns, all doubles, come between
        // the head and the shared tail.
        QString object = QStringLiteral(
            "CREATE TABLE [object] ([id_object] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_org] LONG, [id_year] "
            "LONG, [id_quarter] LONG, [object] TEXT, [kbk] TEXT, [okato] TEXT(11), [mun_obr] TEXT, [reg_num] TEXT");
        // The same fourteen names, in the same order, are zeroed by InsertObject.
        for (const char* money :
             {"sum_noprivelege", "pdv", "vsv", "slv", "pay_transport", "pds", "vss", "sls", "garbage_lim",
              "garbage_overlim", "privelege_mp", "privelege_scb", "privelege_sewage", "total"})
            object += QStringLiteral(", [%1] DOUBLE").arg(QLatin1String(money));
        Data(object + factors);
        table("CREATE TABLE [type_nv] ([id_type] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_org] LONG, [id_year] "
              "LONG, [id_quarter] LONG, [id_object] LONG, [num] LONG, [type] TEXT, [hoz] YESNO, [proizv] YESNO");
        // [prom] spells out its columns because its cf is TEXT(20), not the double of the shared
        // tail.
        Data({
            "CREATE TABLE [prom] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_type] LONG, [name] TEXT, "
            "[address] TEXT, [regnv] TEXT, [prom_zona] YESNO, [spec_polygon] YESNO, [id_cert] TEXT, [cb1] LONG, [cb2] "
            "LONG, [cb3] LONG, [cb4] LONG, [cb5] LONG, [cb6] LONG, [cf] TEXT(20), [rbK] DOUBLE)",
            "CREATE TABLE [prom_temp] ([id] LONG)",
            "CREATE TABLE [certificate] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_org] LONG, [type] LONG, "
            "[date] DATETIME, [number] TEXT, [date_begin] DATETIME, [date_end] DATETIME, [unit_measure] TEXT)",
            "CREATE TABLE [cert_full] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_cert] LONG, [name] "
            "TEXT(255), [code] TEXT(32), [pdv] DOUBLE, [vsv] DOUBLE, [pds] DOUBLE, [vss] DOUBLE, [year_norm] DOUBLE)",
        });
        // Columns shared by the four row tables; unlike the tail above, this list stops at cb5.
        const QString owner = QStringLiteral(
            "[id_type] LONG, [id_obj] LONG, [id_quarter] LONG, [id_year] LONG, [id_org] LONG, [year_v] LONG, [num] "
            "LONG, [cb1] LONG, [cb2] LONG, [cb3] LONG, [cb4] LONG, [cb5] LONG, [cf] DOUBLE, [rbK] DOUBLE");
        // Joins head, shared columns and the listed doubles, then closes the statement, so each
        // head ends with a comma and a space.
        const auto rows = [&](const QString& head, std::initializer_list<const char*> doubles) {
            QString sql = head + owner;
            for (const char* column : doubles)
                sql += QStringLiteral(", [%1] DOUBLE").arg(QLatin1String(column));
            Data(sql + QLatin1Char(')'));
        };
        const QString key = QStringLiteral("[id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, ");
        rows(QStringLiteral("CREATE TABLE [atmosphere] (") + key
                 + QStringLiteral("[id_prom] LONG, [name] TEXT, [unit_measure] TEXT, "),
             {"ust_pdv", "ust_vsv", "fact_emmision", "incl_pdv", "incl_vsv", "incl_slv", "norm_pay_pdv", "norm_pay_vsv",
              "factor_norm", "factor_ecol", "addit_factor2", "addit_factor12", "factor_infl", "pay_pdv", "pay_vsv",
              "pay_slv", "total"});
        rows(QStringLiteral("CREATE TABLE [transport] (") + key
                 + QStringLiteral("[fuel_kind] TEXT, [unit_measure] TEXT, "),
             {"fuel_fact", "norm_pay", "factor_ecol", "addit_factor2", "addit_factor12", "factor_infl", "total"});
        // [water] is the only row table made without the counter key.
        rows(QStringLiteral("CREATE TABLE [water] ([id_prom] LONG, [code] LONG, [name] TEXT, "),
             {"ust_pds", "ust_vss", "fact_dump", "incl_pds", "incl_vss", "incl_sls", "norm_pay_pds", "norm_pay_vss",
              "factor_norm_pay", "factor_ecol", "addit_factor2", "factor_subst", "factor_infl", "pay_pds", "pay_vss",
              "pay_sls", "total"});
        rows(QStringLiteral("CREATE TABLE [garbage] (") + key
                 + QStringLiteral("[id_prom] LONG, [name] TEXT, [fkko] TEXT, [unit_measure] TEXT, [class_danger] "
                                  "LONG, [danger_type] TEXT, "),
             {"lim",          "fact_lim",     "fact_overlim",    "traff_formed", "traff_import",  "traff_used",
              "traff_del",    "traff_export", "traff_export1",   "placed",       "incl_lim",      "incl_overlim",
              "mass",         "norm_pay",     "factor_norm_pay", "factor_ecol",  "addit_factor2", "factor_infl",
              "factor_place", "total_lim",    "total_over_lim",  "total"});
        Data(QStringLiteral("CREATE TABLE [atmosphere_temp] ([id] LONG)"));
    }

    // Rows of the oldest layout that exercise every conversion: OKATO codes
    // with and without OKTMO, one of them in two quarters, cf with the other
    // decimal separator and null, payments and coefficients null or zero,
    // permits of three kinds, wastes with one, several, no and a custom code.
    static void FillLayout25()
    {
        // The rows refer to each other by the counter ids they are expected to get, 1 upward in
        // insert order. Organisation 1 has year 1 and quarters 1 and 2. Sections 1 and 2 sit in
        // quarter 1, section 3 in quarter 2. Kinds 1 and 3 are atmosphere and kind 2 is waste,
        // with sites 1, 2, 3 under them. Site 1 carries coefficients 1, 2, 3 and cf "0.75", and
        // site 3 has "1,5". Wastes 1 to 4 hold the custom code, the one-code, the two-code and the
        // unknown cases.
        Data({
            "insert into [org] ([name], [rtn], [address], [cb3], [cb4], [cb5], [cb6], [active]) values (\"ООО Север\", "
            "\"Неизвестное управление\", \"ул. Ленина, 1\", 0, 1, 2, 3, -1)",
            "insert into [org] ([name], [rtn], [cb3], [cb4]) values (\"ООО Юг\", \"Старое управление Б\", 2, 1)",
            "insert into [year] ([id_org], [year], [cb3]) values (1, 2014, 1)",
            "insert into [quarter] ([id_year], [id_org], [quarter]) values (1, 1, \"1 квартал\")",
            "insert into [quarter] ([id_year], [id_org], [quarter]) values (1, 1, \"2 квартал\")",
            "insert into [object] ([id_org], [id_year], [id_quarter], [okato], [total]) values (1, 1, 1, "
            "\"45286000000\", 10.5)",
            "insert into [object] ([id_org], [id_year], [id_quarter], [okato]) values (1, 1, 1, \"11111111111\")",
            "insert into [object] ([id_org], [id_year], [id_quarter], [okato]) values (1, 1, 2, \"11111111111\")",
            "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num], [type]) values (1, 1, 1, 1, "
            "1, \"1. Атмосфера\")",
            "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num], [type]) values (1, 1, 1, 2, "
            "4, \"4. Отходы\")",
            "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num], [type]) values (1, 1, 2, 3, "
            "1, \"1. Атмосфера\")",
            "insert into [prom] ([id_type], [name], [prom_zona], [spec_polygon], [id_cert], [cf], [cb4], [cb5], [cb6]) "
            "values (1, \"Площадка 1\", -1, -1, \"1\", \"0.75\", 1, 2, 3)",
            "insert into [prom] ([id_type], [name], [cf]) values (2, \"Объект размещения\", NULL)",
            "insert into [prom] ([id_type], [name], [cf]) values (3, \"Площадка 3\", \"1,5\")",
            "insert into [certificate] ([id_org], [type], [number], [date_begin], [date_end]) values (1, 1, \"П-1\", "
            "\"01.01.2014\", \"31.12.2014\")",
            "insert into [certificate] ([id_org], [type], [number], [date_begin], [date_end]) values (1, 4, \"Л-1\", "
            "\"01.01.2014\", \"31.12.2014\")",
            "insert into [cert_full] ([id_cert], [name], [code], [pdv], [vsv]) values (1, \"Азота диоксид\", \"301\", "
            "1.5, 2)",
            "insert into [cert_full] ([id_cert], [name], [code], [year_norm]) values (2, \"Отход лимита\", \"123\", 10)",
            "insert into [cert_full] ([id_cert], [name], [code], [year_norm]) values (2, \"Старый отход\", "
            "\"5490270101003\", NULL)",
            "insert into [atmosphere] ([id_type], [id_obj], [id_quarter], [id_year], [id_org], [id_prom], [num], "
            "[name], [ust_pdv], [factor_norm], [factor_ecol], [pay_pdv], [total]) values (1, 1, 1, 1, 1, 1, 1, \"Азота "
            "диоксид\", NULL, 0, 2.5, 12.345678, NULL)",
            "insert into [atmosphere] ([id_type], [num], [name]) values (1, NULL, \"Строка без номера\")",
            "insert into [atmosphere] ([id_type], [id_prom], [num], [name], [fact_emmision]) values (1, 1, 2, "
            "\"Дихлорпропан\", 3)",
            "insert into [transport] ([id_type], [num], [fuel_kind], [fuel_fact], [total]) values (1, 1, \"Бензин\", "
            "4, NULL)",
            "insert into [water] ([id_type], [num], [code], [name], [factor_subst]) values (1, 1, 5, \"Взвешенные "
            "вещества\", 2)",
            "insert into [water] ([id_type], [num], [code], [name], [factor_subst]) values (1, 2, 6, \"Нефть\", 3)",
            "insert into [garbage] ([id_type], [id_prom], [num], [name], [fkko], [class_danger], [danger_type]) values "
            "(2, 2, 1, \"Свой отход\", \"123\", 5, \"1. Прочие виды\")",
            "insert into [garbage] ([id_type], [id_prom], [num], [name], [fkko], [class_danger]) values (2, 2, 2, "
            "\"Старый отход\", \"5490270101003\", 4)",
            "insert into [garbage] ([id_type], [id_prom], [num], [name], [fkko], [class_danger]) values (2, 2, 3, "
            "\"Отход с выбором\", \"9120040001004\", 4)",
            "insert into [garbage] ([id_type], [id_prom], [num], [name], [fkko], [class_danger]) values (2, 2, 4, "
            "\"Неизвестный отход\", \"1111111111111\", 3)",
        });
    }

    // The layout 3.4 made from the current one by undoing the later steps:
    // the old coefficient columns, the agency text and address of
    // organisations, waste codes of the old catalogue, no uuids, no substance
    // links.
    static void Drop(const char* table, std::initializer_list<const char*> columns)
    {
        // Each column goes in its own ALTER TABLE statement, in the order given.
        for (const char* column : columns)
            Data(QStringLiteral("ALTER TABLE [%1] DROP COLUMN [%2]").arg(QLatin1String(table), QLatin1String(column)));
    }

    // Any layout from 3.6 to 3.7.2: substance rows without ordering and
    // without their link to the reference substances.
    static void CreateLayout36(const QString& version)
    {
        // The current schema is the starting point, with db_version written as the version asked
        // for, so the drops below must come after it.
        TcDataSchema::Create(*TcDbHelper::GetConnection(), {{QStringLiteral("db_version"), version}});
        for (const char* table : {"atmosphere", "transport", "water", "garbage"})
            Drop(table, {"ordering"});
        for (const char* table : {"atmosphere", "atmosphere_cert", "water", "water_cert", "transport"})
            Drop(table, {"id_substance"});
        Drop("atmosphere", {"code"});
        Drop("transport", {"code"});
    }

    static void CreateLayout34()
    {
        // Starts from 3.6 with version 3.4 written, then undoes what came after 3.4.
        CreateLayout36(QStringLiteral("3.4"));
        const auto drop = [](const char* table, std::initializer_list<const char*> columns) { Drop(table, columns); };
        for (const char* table : {"prom", "object", "cert_mappings", "org"})
            drop(table, {"uuid"});
        for (const char* table : {"org", "year", "quarter", "object", "type_nv", "prom"}) {
            // The factor id columns give way to cb3 … cb6, added empty as LONG on each of these
            // six tables.
            drop(table, {"atmosphere_factor_id", "water_factor_id"});
            for (const char* column : {"cb3", "cb4", "cb5", "cb6"})
                Data(QStringLiteral("ALTER TABLE [%1] ADD COLUMN [%2] LONG")
                         .arg(QLatin1String(table), QLatin1String(column)));
        }
        // The organisation loses its agency id, OKTMO and split address, and gets back the agency
        // text, the single address and auto_tree.
        drop("org", {"id_agency", "oktmo", "address_index", "address_region", "address_street"});
        Data({"ALTER TABLE [org] ADD COLUMN [rtn] TEXT", "ALTER TABLE [org] ADD COLUMN [address] TEXT",
              "ALTER TABLE [org] ADD COLUMN [auto_tree] YESNO"});
        for (const char* table : {"garbage", "waste_cert", "custom_fkko"})
            drop(table, {"old_fkko"});
    }

    // 3.3: sections and fixed sites know only their OKATO code.
    static void CreateLayout33()
    {
        CreateLayout34();
        // Set after CreateLayout34, which has written 3.4.
        TcLocalConfig::SetVal(QStringLiteral("db_version"), QStringLiteral("3.3"));
        // On fixed sites OKATO becomes NOT NULL; on sections it is set to TEXT(11) without NOT
        // NULL.
        Data({"ALTER TABLE [prom_s] DROP COLUMN [oktmo]", "ALTER TABLE [prom_s] DROP COLUMN [oktmo_region]",
              "ALTER TABLE [prom_s] ALTER COLUMN [okato] TEXT(11) NOT NULL", "ALTER TABLE [object] DROP COLUMN [oktmo]",
              "ALTER TABLE [object] DROP COLUMN [oktmo_region]", "ALTER TABLE [object] ALTER COLUMN [okato] TEXT(11)"});
    }

    // 3.2: no associated-gas coefficient; 3.0: neither the small-business
    // flag nor the cache.
    static void CreateLayout(const QString& version)
    {
        // Both older versions start from 3.3 and drop the associated-gas columns.
        if (version == QLatin1String("3.0") || version == QLatin1String("3.2")) {
            CreateLayout33();
            Drop("atmosphere", {"factor_gas", "is_associated_gas"});
            if (version == QLatin1String("3.0")) {
                Drop("org", {"small_business"});
                Data(QStringLiteral("DROP TABLE [cache]"));
            }
            // Written last because CreateLayout33 left 3.3 as the version.
            TcLocalConfig::SetVal(QStringLiteral("db_version"), version);
        } else if (version == QLatin1String("3.3")) {
            CreateLayout33();
        } else if (version == QLatin1String("3.4")) {
            CreateLayout34();
        } else if (version.startsWith(QLatin1String("3.6")) || version.startsWith(QLatin1String("3.7"))) {
            CreateLayout36(version);
        } else {
            // Any other version, e.g. "3.9.3", gets the current schema with that version written.
            TcDataSchema::Create(*TcDbHelper::GetConnection(), {{QStringLiteral("db_version"), version}});
        }
    }

    // A section with its money columns at 0.
    static void InsertObject(const QString& columns, const QString& values)
    {
        // Each money column is appended with a leading comma, so callers pass at least one column
        // and its value. For example, "[id_org]" and "1" give ([id_org], [sum_noprivelege], …,
        // [total]) values (1, 0, …, 0).
        QString names = columns;
        QString zeros = values;
        for (const char* money :
             {"sum_noprivelege", "pdv", "vsv", "slv", "pay_transport", "pds", "vss", "sls", "garbage_lim",
              "garbage_overlim", "privelege_mp", "privelege_scb", "privelege_sewage", "total"}) {
            names += QStringLiteral(", [%1]").arg(QLatin1String(money));
            zeros += QStringLiteral(", 0");
        }
        Data(QStringLiteral("insert into [object] (%1) values (%2)").arg(names, zeros));
    }
};
