/*
 * Builds one quarter of test data on an open SQLite connection whose schema already exists. Fill
 * inserts the hierarchy and the substance rows in a single transaction, and AddReportFields must
 * run after it, because it only updates rows Fill inserted and reads names from the attached
 * reference database. Both rely on the NV type id and the site id of section s and kind k being
 * the same number, (s - 1) * 4 + k, so a row's id_type and id_prom always point at matching rows.
 */
#pragma once

// The quarter the quarter benchmarks work on: one organisation, year and
// quarter with ten OKTMO sections, each with the four NV kinds and a site
// for every kind but transport, and the same number of rows of each of air,
// transport, water and waste spread over the sections. Fill gives the rows
// what the recount reads; AddReportFields adds what the reports print
// (codes of the organisation, names of substances and sites).

#include "LayerComparison.h"

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

namespace QuarterFill {

// Rows are dealt round-robin over the sections: row i goes to section i % kSections + 1.
constexpr int kSections = 10;
// Bound as id_quarter, so it must equal the id of the single quarter row FillHierarchy inserts.
constexpr int kQuarter = 1;

// Inserts rows of one table with a prepared statement: the owner keys of
// section s and NV kind k (NV section and site ids are (s - 1) * 4 + k),
// then the values the generator gives for row i.
inline void FillRows(sqlite3* db, int rowsPerKind, const char* table, int kind, bool site,
                     const std::vector<const char*>& columns, const std::function<std::vector<double>(int)>& values)
{
    // id_org and id_year are fixed at 1, the only organisation and year FillHierarchy creates.
    std::string sql = std::string("INSERT INTO ") + table + " (id_org, id_year, id_quarter, id_obj, id_type";
    std::string params = "1, 1, ?1, ?2, ?3";
    // The site column reuses parameter ?3, so the site id equals the NV type id; transport passes
    // false because FillHierarchy creates no site for kind 2.
    if (site) {
        sql += ", id_prom";
        params += ", ?3";
    }
    // Value column c is bound at ?(c + 4); the eleven atmosphere columns take ?4 to ?14.
    for (std::size_t c = 0; c < columns.size(); ++c) {
        sql += std::string(", ") + columns[c];
        params += ", ?" + std::to_string(c + 4);
    }
    sql += ") VALUES (" + params + ")";
    sqlite3_stmt* insert = nullptr;
    Check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr));
    // With kind 3, row 0 lands in section 1 with type id 3, and row 12 lands in section 3 with
    // type id 11.
    for (int i = 0; i < rowsPerKind; ++i) {
        const int section = i % kSections + 1;
        sqlite3_bind_int(insert, 1, kQuarter);
        sqlite3_bind_int(insert, 2, section);
        sqlite3_bind_int(insert, 3, (section - 1) * 4 + kind);
        const std::vector<double> row = values(i);
        // The generator's vector must have one value per entry of `columns`, since each value is
        // bound by position.
        for (std::size_t c = 0; c < row.size(); ++c)
            sqlite3_bind_double(insert, static_cast<int>(c) + 4, row[c]);
        Check(db, sqlite3_step(insert));
        // Reset keeps the bindings, but every parameter is bound again on the next pass, so
        // nothing leaks between rows.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

inline void FillHierarchy(sqlite3* db)
{
    SqliteExec(db, "INSERT INTO org (id_org, name) VALUES (1, 'Организация')");
    SqliteExec(db, "INSERT INTO year (id_year, id_org, year) VALUES (1, 1, 2018)");
    SqliteExec(db, "INSERT INTO quarter (id_quarter, id_year, id_org, quarter) VALUES (1, 1, 1, '1 кв')");
    for (int s = 1; s <= kSections; ++s) {
        const std::string section = std::to_string(s);
        // All money columns start at zero except privelege_mp, which is ten times the section
        // number, and privelege_sewage at 0.5.
        SqliteExec(db, "INSERT INTO object (id_object, id_org, id_year, id_quarter, sum_noprivelege, pdv, vsv, slv, "
                       "pay_transport, pds, vss, sls, garbage_lim, garbage_overlim, privelege_mp, privelege_scb, "
                       "privelege_sewage, total) VALUES ("
                           + section + ", 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, " + std::to_string(s * 10)
                           + ", 0, 0.5, 0)");
        // Kinds 1 to 4 are air, transport, water and waste, the same kind numbers Fill passes to
        // FillRows.
        for (int k = 1; k <= 4; ++k) {
            const std::string id = std::to_string((s - 1) * 4 + k);
            SqliteExec(db, "INSERT INTO type_nv (id_type, id_org, id_year, id_quarter, id_object, num) VALUES (" + id
                               + ", 1, 1, 1, " + section + ", " + std::to_string(k) + ")");
            // Transport has no site, matching the `site = false` of its FillRows call.
            if (k != 2)
                SqliteExec(db, "INSERT INTO prom (id, id_type, id_object, id_quarter, id_year, id_org) VALUES (" + id
                                   + ", " + id + ", " + section + ", 1, 1, 1)");
        }
    }
}

inline void Fill(sqlite3* db, int rowsPerKind)
{
    // One transaction around every insert, so the rows are not committed one statement at a time.
    SqliteExec(db, "BEGIN");
    FillHierarchy(db);
    FillRows(db, rowsPerKind, "atmosphere", 1, true,
             {"fact_emmision", "ust_pdv", "ust_vsv", "norm_pay_pdv", "norm_pay_vsv", "factor_norm", "factor_gas",
              "factor_ecol", "addit_factor2", "addit_factor12", "factor_infl"},
             [](int i) {
                 // The emission amount varies with i % 97, and every fifth row doubles
                 // addit_factor2.
                 return std::vector<double>{(i % 97) * 0.137 + 0.0001 * (i % 11),
                                            (i % 13) * 0.5,
                                            (i % 7) * 0.25,
                                            138.8,
                                            694,
                                            25,
                                            1,
                                            2,
                                            i % 5 == 0 ? 2.0 : 1.0,
                                            1.2,
                                            1.26};
             });
    FillRows(db, rowsPerKind, "transport", 2, false,
             {"fuel_fact", "norm_pay", "factor_ecol", "addit_factor2", "addit_factor12", "factor_infl", "total"},
             [](int i) { return std::vector<double>{(i % 50) * 0.75 + 0.001 * (i % 7), 1.6, 2, 1, 1.2, 2.33, 0}; });
    FillRows(db, rowsPerKind, "water", 3, true,
             {"fact_dump", "ust_pds", "ust_vss", "norm_pay_pds", "norm_pay_vss", "factor_norm_pay", "factor_ecol",
              "addit_factor2", "factor_subst", "factor_infl"},
             [](int i) {
                 return std::vector<double>{
                     (i % 89) * 0.113, (i % 11) * 0.4, (i % 5) * 0.3, 20, 100, 5, 1.1, 1, i % 9 == 0 ? 0.8 : 1.0, 1};
             });
    FillRows(db, rowsPerKind, "garbage", 4, true,
             {"traff_formed", "traff_import", "traff_used", "lim", "fact_overlim", "mass", "norm_pay", "factor_place",
              "factor_norm_pay", "factor_ecol", "addit_factor2", "factor_infl"},
             [](int i) {
                 // fact_overlim is non-zero only on every fourth row, and factor_place alternates
                 // between 1 and 0.3 on odd and even rows.
                 return std::vector<double>{(i % 71) * 0.21,
                                            (i % 3) * 0.1,
                                            (i % 5) * 0.05,
                                            (i % 17) * 0.3,
                                            i % 4 == 0 ? (i % 9) * 0.2 : 0,
                                            (i % 6) * 0.1,
                                            15,
                                            i % 2 ? 1 : 0.3,
                                            5,
                                            1.7,
                                            1,
                                            1};
             });
    SqliteExec(db, "COMMIT");
}

// The texts the reports print and look up: codes and addresses of the
// organisation, names and addresses of sites, OKTMO codes of the sections,
// and substances, fuels and wastes of the reference database at
// `referencePath`, a few dozen distinct of each, as real quarters repeat them.
inline void AddReportFields(sqlite3* db, const std::string& referencePath)
{
    SqliteExec(db, "BEGIN");
    SqliteExec(db, "UPDATE org SET inn = '7203000001', kpp = '720301001', oktmo = '71701000', address_index = "
                   "'625000', address_region = 'г. Тюмень', address_street = 'ул. Мира, 1', telephone = "
                   "'(3452) 00-00-01', uuid = '00000000000000000000000000000001'");
    // Zero-padded ids give each section distinct codes: section 3 gets oktmo '71700003' and okato
    // '71401000003'.
    SqliteExec(db, "UPDATE object SET oktmo = '7170' || printf('%04d', id_object) || '', okato = '714010000' || "
                   "printf('%02d', id_object), kbk = '04811201010016000120', reg_num = '71-' || id_object");
    // printf('%032d', id) pads the site id to a 32-character uuid.
    SqliteExec(db, "UPDATE prom SET name = 'Площадка ' || id, address = 'ул. Заводская, ' || id, regnv = 'НВ-' || id, "
                   "uuid = printf('%032d', id)");
    SqliteExec(db, "ATTACH DATABASE '" + referencePath + "' AS ref");
    // Temp tables hold the first 40 names in id order, so their rowids run 1 to 40. `id % 40 + 1`
    // below then picks one of them per row, so that row 41 takes rowid 2. If the reference table
    // has fewer rows, the subquery yields NULL.
    SqliteExec(db, "CREATE TEMP TABLE air_names AS SELECT id, name FROM ref.DirAtmosphere ORDER BY id LIMIT 40");
    SqliteExec(db, "CREATE TEMP TABLE water_names AS SELECT id, name FROM ref.DirWater ORDER BY id LIMIT 40");
    SqliteExec(db, "CREATE TEMP TABLE fuels AS SELECT type_fuel FROM ref.DirTransport ORDER BY id LIMIT 8");
    SqliteExec(db, "UPDATE atmosphere SET id_substance = (SELECT id FROM air_names WHERE rowid = atmosphere.id % 40 + "
                   "1), name = (SELECT name FROM air_names WHERE rowid = atmosphere.id % 40 + 1), unit_measure = "
                   "'тонна'");
    SqliteExec(db, "UPDATE water SET id_substance = (SELECT id FROM water_names WHERE rowid = water.id % 40 + 1), "
                   "name = (SELECT name FROM water_names WHERE rowid = water.id % 40 + 1), code = water.id % 40");
    // Concatenating with '' stores the code as text, and fuels cycle through eight rowids the same
    // way.
    SqliteExec(db, "UPDATE transport SET fuel_kind = (SELECT type_fuel FROM fuels WHERE rowid = transport.id % 8 + 1), "
                   "code = '' || (transport.id % 8 + 1), unit_measure = 'тонна'");
    // The waste class cycles 1 to 5, and danger_type takes one of three values, the third of them
    // empty.
    SqliteExec(db, "UPDATE garbage SET name = 'Отходы вида ' || (id % 50), fkko = '4 05 122 02 60 ' || (id % 5 + 1), "
                   "class_danger = id % 5 + 1, danger_type = CASE id % 3 WHEN 0 THEN '1. Прочие виды' WHEN 1 THEN "
                   "'2. Добыча' ELSE '' END, unit_measure = 'тонна'");
    // The temp tables are dropped inside the transaction, before the commit.
    SqliteExec(db, "DROP TABLE air_names");
    SqliteExec(db, "DROP TABLE water_names");
    SqliteExec(db, "DROP TABLE fuels");
    SqliteExec(db, "COMMIT");
    // The reference database is detached only after COMMIT, since SQLite refuses to detach while a
    // transaction is open.
    SqliteExec(db, "DETACH DATABASE ref");
}

} // namespace QuarterFill
