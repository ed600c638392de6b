#!/usr/bin/env bash
# Fills the data database in DIR with a small organisation for looking at the
# program's windows and for the smoke run: "ООО Тест" with the years 2015 and
# 2016, each with its first quarter; the first quarter of 2016 holds two OKTMO
# sections with an air site, a water outlet and some payments.
#   scripts/demo-data.sh [DIR]    (DIR holds object.dll and objects.dll)
# Without DIR the command line's own data database is filled: beside it, or
# for an installed copy the user's. TUNDRAVIS_BIN names the folder of
# tundravis-cli (default build/bin).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${1:-}"
cli="${TUNDRAVIS_BIN:-$root/build/bin}/tundravis-cli"

sql() { "$cli" sql ${dir:+--dir "$dir"} "$@" >/dev/null; }

sql 'insert into [org] ([name], [inn], [kpp], [id_agency], [oktmo], [address_index], [address_region],
       [address_street], [telephone], [director], [gl_buh], [type]) values ("ООО Тест", "0000000000", "",
       36, "71701000", "625000", "г. Тюмень", "ул. Республики, д. 1", "+7 (3452) 00-00-01",
       "Иванов Иван Иванович", "Петрова Мария Сергеевна", "1")'
sql 'insert into [year] ([id_org], [year]) values (1, 2015)' \
    'insert into [year] ([id_org], [year]) values (1, 2016)' \
    'insert into [quarter] ([id_org], [id_year], [quarter], [director], [gl_buh]) values (1, 1, "1 кв", "Иванов Иван Иванович", "Петрова Мария Сергеевна")' \
    'insert into [quarter] ([id_org], [id_year], [quarter], [director], [gl_buh]) values (1, 2, "1 кв", "Иванов Иван Иванович", "Петрова Мария Сергеевна")'
for oktmo in 71701000 71702000; do
  sql "insert into [object] ([id_org], [id_year], [id_quarter], [oktmo], [kbk], [sum_noprivelege], [pdv], [vsv],
         [slv], [pay_transport], [pds], [vss], [sls], [garbage_lim], [garbage_overlim], [privelege_mp],
         [privelege_scb], [privelege_sewage], [total]) values (1, 2, 2, \"$oktmo\", \"04811201010016000120\",
         0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"
done
sql 'insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num], [type]) values (1, 2, 2, 1, 1, "1. Атмосфера")' \
    'insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num], [type]) values (1, 2, 2, 1, 3, "3. Вода")' \
    'insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num], [type]) values (1, 2, 2, 2, 1, "1. Атмосфера")' \
    'insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type], [name], [address]) values (1, 2, 2, 1, 1, "Котельная № 1", "г. Тюмень, ул. Заводская, 5")' \
    'insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type], [name], [address]) values (1, 2, 2, 1, 2, "Выпуск № 1", "р. Тура")' \
    'insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type], [name], [address]) values (1, 2, 2, 2, 3, "Склад", "с. Каменка")'
# Rows with their payments as a recount would store them; the quarter view
# sums them into the sections.
sql 'insert into [atmosphere] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], [code], [name],
       [factor_gas], [fact_emmision], [pay_pdv], [pay_vsv], [pay_slv], [total], [ordering])
       values (1, 2, 2, 1, 1, 1, "301", "Азота диоксид", 1, 2, 1234.57, 10.01, 0, 1244.58, 1)' \
    'insert into [atmosphere] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], [code], [name],
       [factor_gas], [fact_emmision], [pay_pdv], [pay_vsv], [pay_slv], [total], [ordering])
       values (1, 2, 2, 1, 1, 1, "337", "Углерода оксид", 1, 5, 16.4, 0, 3.35, 19.75, 2)' \
    'insert into [atmosphere] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], [code], [name],
       [factor_gas], [fact_emmision], [pay_pdv], [pay_vsv], [pay_slv], [total], [ordering])
       values (1, 2, 2, 2, 3, 3, "2908", "Пыль неорганическая", 1, 1.5, 512.3, 0, 0, 512.3, 1)'
# The site views show the norms and coefficients of the rows and the outlet's
# discharge; the boiler house has a permit.
sql 'update [atmosphere] set [unit_measure] = "тонна", [ust_pdv] = [fact_emmision], [ust_vsv] = 0,
       [incl_pdv] = [fact_emmision], [incl_vsv] = 0, [incl_slv] = 0, [norm_pay_pdv] = 617.29,
       [norm_pay_vsv] = 3086.45, [factor_norm] = 5, [factor_ecol] = 1, [addit_factor2] = 1,
       [addit_factor12] = 1, [factor_infl] = 1, [year_v] = 2016' \
    'insert into [water] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], [code], [name],
       [ust_pds], [ust_vss], [fact_dump], [incl_pds], [incl_vss], [incl_sls], [norm_pay_pds], [norm_pay_vss],
       [factor_norm_pay], [factor_ecol], [addit_factor2], [factor_subst], [factor_infl], [pay_pds], [pay_vss],
       [pay_sls], [total], [year_v], [ordering])
       values (1, 2, 2, 1, 2, 2, 286, "Нефтепродукты (нефть, углеводороды нефти)", 0.5, 0, 0.6, 0.5, 0, 0.1,
       26392.7, 131963.5, 5, 1, 1, 1, 1, 13196.35, 0, 65981.75, 79178.1, 2016, 1)' \
    'insert into [certificate] ([id_org], [type], [date], [number], [date_begin], [date_end], [unit_measure])
       values (1, 1, "2015-12-20", "72-ВР-015", "2016-01-01", "2020-12-31", "тонна/год")' \
    'insert into [cert_mappings] ([id_prom], [id_cert], [year_days], [quarter_cross_days], [period_cross_days])
       values (1, 1, 366, 91, 366)'
# The boiler house belongs to a fixed site of the object manager; the outlet
# and the store do not, so the tree shows both kinds of quarterly sites.
sql 'insert into [prom_s] ([id_org], [type], [name], [address], [oktmo], [oktmo_region])
       values (1, 1, "Котельная № 1", "г. Тюмень, ул. Заводская, 5", "71701000", "город Тюмень")' \
    'update [prom] set [id_prom_s] = 1 where [id] = 1'
# Sections created by the program list their rows by site.
sql 'update [type_nv] set [hoz] = 0, [proizv] = -1 where [num] in (1, 3)'
