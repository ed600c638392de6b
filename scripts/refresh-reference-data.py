#!/usr/bin/env python3
"""Turns the collected public reference data into the tables of the reference
database: one CSV file per table under data/reference/tables/.

Run it only when the reference data is refreshed. The build never runs it: it
generates objects.dll from the committed files under data/reference/, so the
build needs neither this script nor its sources (nor python3).

Usage:
    scripts/refresh-reference-data.py SOURCE_DIR [--out DIR]

SOURCE_DIR holds the collected files (fkko.csv, regions.csv, nvos_*.csv, ...)
described in their SOURCES.md; see data/reference/SOURCES.md for what each
table takes from them. The output is the same for the same input: rows are
written in a fixed order with "\\n" line ends, so a refresh shows as a plain
diff. Python 3 standard library only.
"""

import argparse
import csv
import os
import sys
from decimal import Decimal

# ---------------------------------------------------------------------------
# What goes into the tables. None means every row of the source.
# ---------------------------------------------------------------------------
SELECTION = {
    # positions of section I of the air rate acts
    "air_positions": None,
    # rows (seq) of section II of the water rate acts
    "water_rows": None,
    # leading digits of the waste codes taken (their heading rows come along)
    "fkko_prefixes": None,
    # two-digit OKATO / OKTMO prefixes of the regions whose territories are taken
    "territory_prefixes": None,
}

REFERENCE_VERSION = "3.9.3"
RATE_YEARS_AIR_2025 = [2025]
RATE_YEARS_2026_2030 = [2026, 2027, 2028, 2029, 2030]
INFL_YEARS = range(2003, 2031)

# The part of an emission within temporary limits is priced at the VSV / VSS
# norm and the part above the limits at that norm times 5. The acts of 2025 to
# 2030 give one rate; VSV / VSS is filled as 5 x the rate, the ratio the older
# norms had between the two columns.
TEMPORARY_LIMIT_FACTOR = Decimal(5)

# Ids that the program fixes. DirAtmosphere ids are otherwise year * 1000 + the
# running number of the code within the act of that year, so they stay the same
# whatever part of the list is taken and whatever years are added later.
AIR_FIXED_IDS = {
    441: (2025, "0861"),   # 1,2-Дихлорпропан: the data migration links "Дихлорпропан" rows to 441
    1743: (2025, "2934"),  # Пыль аминопластов: linked to 1743 by the data migration
}
# factor_water row of the default of a new organisation: the Republic of
# Bashkortostan (its economic region, Уральский, is the default factor_ecol 8).
WATER_FACTOR_DEFAULT_ID = 66
WATER_FACTOR_DEFAULT_SUBJECT = 2
WATER_FACTOR_RIVER = "Все водные объекты (коэффициент не применяется с 2016 года)"
FACTOR_ECOL_NOT_APPLIED = "Коэффициент не применяется (с 2016 года)"
RPN_DEFAULT_ID = 36
RPN_DEFAULT_NAME = "Территориальный орган не определен"
# The values the air site view accepts for associated petroleum gas.
FACTOR_GAS_VALUES = ["1", "4.5", "6", "12", "25", "120"]

INFL_COLUMN_BY_BASE = {
    "нормативы 2003 г. (Пост. 344)": "infl_03",
    "нормативы 2005 г. (Пост. 410)": "infl_05",
    # 2015-2017: the coefficients to the norms of Decree 344 (the 2003 norms);
    # those to the 2005 norms were cut off in the source.
    "нормативы Пост. 344": "infl_03",
}


def fail(message):
    sys.exit("refresh-reference-data: " + message)


def read(source_dir, name):
    with open(os.path.join(source_dir, name), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def selected(value, key):
    chosen = SELECTION[key]
    return chosen is None or value in chosen


def has_prefix(code, key):
    prefixes = SELECTION[key]
    return prefixes is None or any(code.startswith(p) for p in prefixes)


def number(text, where):
    try:
        return Decimal(text)
    except ArithmeticError:
        fail("%s: %r is not a number" % (where, text))


def plain(value):
    """A Decimal as text with "." and no exponent or trailing zeros."""
    text = format(value, "f")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def code_number(code):
    return str(int(code)) if code else ""


# ---------------------------------------------------------------------------
# Substances and rates
# ---------------------------------------------------------------------------
def air_codes(rates_2026):
    """(position, code) in the order of the act, from the 2026-2030 list."""
    result = []
    for row in rates_2026:
        for code in row["codes_2909r"].split(";"):
            result.append((int(row["position"]), code.strip()))
    return result


def air_rows(source_dir):
    rates_2025 = {int(r["position"]): r for r in read(source_dir, "nvos_air_rates_2025.csv")}
    rates_2026 = read(source_dir, "nvos_air_rates_2026_2030.csv")
    by_position = {int(r["position"]): r for r in rates_2026}
    if set(rates_2025) != set(by_position):
        fail("the air lists of 2025 and 2026-2030 have different positions")
    fixed = {key: fixed_id for fixed_id, key in AIR_FIXED_IDS.items()}
    rows = []
    for year in RATE_YEARS_AIR_2025 + RATE_YEARS_2026_2030:
        for seq, (position, code) in enumerate(air_codes(rates_2026), start=1):
            later = by_position[position]
            source = rates_2025[position] if year == 2025 else later
            rate = source["rate_%d" % year]
            rows.append({
                "id": fixed.pop((year, code), year * 1000 + seq),
                "position": position,
                "code": code,
                "code1": code_number(code),
                "name": source["name"],
                "note": later["name_2909r"],
                "PDV": plain(number(rate, "air %d position %d" % (year, position))),
                "VSV": plain(number(rate, "air") * TEMPORARY_LIMIT_FACTOR),
                "year": str(year),
                "code_adicom": code_number(code),
                "is_associated_gas": "0",
            })
    if fixed:
        fail("fixed air ids without their substance: %r" % fixed)
    return rows


def dir_atmosphere(source_dir):
    columns = ["id", "code", "code1", "name", "note", "PDV", "VSV", "year", "code_adicom",
               "is_associated_gas"]
    fixed_ids = set(AIR_FIXED_IDS)
    rows = [r for r in air_rows(source_dir)
            if r["id"] in fixed_ids or selected(r["position"], "air_positions")]
    return columns, sorted(rows, key=lambda r: r["id"])


def dir_water(source_dir):
    columns = ["id", "code", "code1", "name", "PDS", "VSS", "year", "code_adicom"]
    rows = []
    for year in [2025] + RATE_YEARS_2026_2030:
        for source in read(source_dir, "nvos_water_rates_2025_2030.csv"):
            seq = int(source["seq"])
            if not selected(seq, "water_rows"):
                continue
            name = source["name_1852r"] if year == 2025 and source["name_1852r"] else source["name"]
            rate = number(source["rate_%d" % year], "water %d row %d" % (year, seq))
            code = source["code_in_source"]
            rows.append({
                "id": year * 1000 + seq,
                "code": code,
                "code1": code_number(code),
                "name": name,
                "PDS": plain(rate),
                "VSS": plain(rate * TEMPORARY_LIMIT_FACTOR),
                "year": str(year),
                "code_adicom": code_number(code),
            })
    return columns, rows


# ---------------------------------------------------------------------------
# Waste catalogue
# ---------------------------------------------------------------------------
def fkko(source_dir):
    catalogue = read(source_dir, "fkko.csv")
    by_code = {r["code"]: r for r in catalogue}
    chosen = {r["code"] for r in catalogue if has_prefix(r["code"], "fkko_prefixes")}
    # Every heading above a chosen code comes along, so the catalogue keeps its tree.
    for code in list(chosen):
        for length in range(1, len(code)):
            heading = code[:length] + "0" * (len(code) - length)
            if heading in by_code and by_code[heading]["is_group"] == "1":
                chosen.add(heading)
    rows = [{"fkko": code, "title": by_code[code]["name"], "is_group": by_code[code]["is_group"]}
            for code in sorted(chosen)]
    return ["fkko", "title", "is_group"], rows


# ---------------------------------------------------------------------------
# Territories
# ---------------------------------------------------------------------------
def region_name(region):
    return region["official_name"] or region["name"]


def city_name(city):
    return (city["type"] + " " + city["name"]).strip()


def territory_cities(source_dir):
    return [c for c in read(source_dir, "cities_okato_oktmo.csv")
            if c["okato"] and has_prefix(c["okato"], "territory_prefixes")]


def okato(source_dir):
    rows = []
    for region in read(source_dir, "regions.csv"):
        if has_prefix(region["okato"], "territory_prefixes"):
            rows.append({"code": region["okato"], "Поле2": "2", "Поле3": region_name(region), "Поле4": ""})
    for city in territory_cities(source_dir):
        rows.append({"code": city["okato"], "Поле2": "3", "Поле3": city_name(city), "Поле4": ""})
    codes = [r["code"] for r in rows]
    if len(codes) != len(set(codes)):
        fail("duplicate OKATO codes")
    return ["code", "Поле2", "Поле3", "Поле4"], sorted(rows, key=lambda r: r["code"])


def oktmo(source_dir):
    rows = {}
    for row in read(source_dir, "oktmo_municipal_2019.csv"):
        if has_prefix(row["oktmo"], "territory_prefixes"):
            rows[row["oktmo"]] = {"oktmo": row["oktmo"], "okato": "", "region": row["name"]}
    # A town whose OKTMO code is a municipal one lends it its OKATO code; a town
    # with a code of its own becomes a row of its own.
    extra = []
    for city in territory_cities(source_dir):
        code = city["oktmo"]
        if not code:
            continue
        if code in rows:
            rows[code]["okato"] = city["okato"]
        else:
            extra.append({"oktmo": code, "okato": city["okato"], "region": city_name(city)})
    result = list(rows.values()) + extra
    return ["oktmo", "okato", "region"], sorted(result, key=lambda r: (r["oktmo"], r["okato"]))


# ---------------------------------------------------------------------------
# Coefficients, regions, agencies
# ---------------------------------------------------------------------------
def infl(source_dir):
    values = {year: {"year": str(year), "infl_03": "", "infl_05": ""} for year in INFL_YEARS}
    for row in read(source_dir, "nvos_rate_coefficients.csv"):
        column = INFL_COLUMN_BY_BASE.get(row["base_rates"])
        year = int(row["year"])
        if column is None or row["applies_to"] != "all" or year not in values:
            continue
        if values[year][column]:
            fail("two coefficients for %s of %d" % (column, year))
        values[year][column] = plain(number(row["coefficient"], "coefficient of %d" % year))
    return ["year", "infl_03", "infl_05"], [values[y] for y in INFL_YEARS]


def factor_ecol(source_dir):
    rows = []
    for row in read(source_dir, "factor_ecol_344.csv"):
        rows.append({"id": row["position"], "area": row["area"],
                     "factor1": plain(number(row["factor_air"], "factor_air")),
                     "factor2": plain(number(row["factor_soil"], "factor_soil"))})
    if [int(r["id"]) for r in rows] != list(range(1, 13)) or rows[7]["area"] != "Уральский":
        fail("factor_ecol_344.csv must list the twelve regions with Уральский as position 8")
    rows.append({"id": "13", "area": FACTOR_ECOL_NOT_APPLIED, "factor1": "1", "factor2": "1"})
    return ["id", "area", "factor1", "factor2"], rows


def subjects(source_dir):
    regions = sorted(read(source_dir, "regions.csv"), key=lambda r: int(r["region_code"]))
    return [{"id": str(int(r["region_code"])), "subject": region_name(r)} for r in regions]


def subject(source_dir):
    return ["id", "subject"], subjects(source_dir)


def factor_water(source_dir):
    rows = []
    free_ids = (i for i in range(1, 1000) if i != WATER_FACTOR_DEFAULT_ID)
    for s in subjects(source_dir):
        is_default = int(s["id"]) == WATER_FACTOR_DEFAULT_SUBJECT
        row_id = WATER_FACTOR_DEFAULT_ID if is_default else next(free_ids)
        rows.append({"id": str(row_id), "id_subject": s["id"], "river": WATER_FACTOR_RIVER, "factor": "1"})
    if not any(r["id"] == str(WATER_FACTOR_DEFAULT_ID) for r in rows):
        fail("no subject %d for the default water coefficient" % WATER_FACTOR_DEFAULT_SUBJECT)
    return ["id", "id_subject", "river", "factor"], sorted(rows, key=lambda r: int(r["id"]))


def rpn(source_dir):
    rows = []
    for index, body in enumerate(read(source_dir, "rpn_territorial_bodies.csv"), start=1):
        rows.append({"id": str(index), "full_name": body["full_name"], "short_name": body["short_name"],
                     "old_name": body["former_name"], "rpn_code": ""})
    if len(rows) >= RPN_DEFAULT_ID:
        fail("the agency list reaches the default id %d" % RPN_DEFAULT_ID)
    rows.append({"id": str(RPN_DEFAULT_ID), "full_name": RPN_DEFAULT_NAME, "short_name": RPN_DEFAULT_NAME,
                 "old_name": "", "rpn_code": "0"})
    return ["id", "full_name", "short_name", "old_name", "rpn_code"], rows


def factor_gas(_source_dir):
    rows = [{"id": str(i), "factor_gas": v, "note": ""} for i, v in enumerate(FACTOR_GAS_VALUES, start=1)]
    return ["id", "factor_gas", "note"], rows


def version(_source_dir):
    return ["Version"], [{"Version": REFERENCE_VERSION}]


TABLES = {
    "Version": version,
    "DirAtmosphere": dir_atmosphere,
    "DirWater": dir_water,
    "fkko": fkko,
    "okato": okato,
    "oktmo": oktmo,
    "infl": infl,
    "rpn": rpn,
    "factor_ecol": factor_ecol,
    "factor_water": factor_water,
    "subject": subject,
    "factor_gas": factor_gas,
}


def write(path, columns, rows):
    with open(path, "w", encoding="utf-8", newline="") as f:
        writer = csv.DictWriter(f, fieldnames=columns, lineterminator="\n", extrasaction="ignore")
        writer.writeheader()
        writer.writerows(rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source_dir", help="folder of the collected reference data")
    parser.add_argument("--out", default=os.path.join(here, "..", "data", "reference", "tables"),
                        help="folder of the table files (default: data/reference/tables)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    # The folder holds only what this script writes: a table that is no longer
    # produced must not linger.
    for name in sorted(os.listdir(args.out)):
        if name.endswith(".csv") and name[:-4] not in TABLES:
            os.remove(os.path.join(args.out, name))
            print("removed", name)
    for table, make in TABLES.items():
        columns, rows = make(args.source_dir)
        write(os.path.join(args.out, table + ".csv"), columns, rows)
        print("%-14s %6d rows" % (table, len(rows)))


if __name__ == "__main__":
    main()
