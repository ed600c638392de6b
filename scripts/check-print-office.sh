#!/usr/bin/env bash
# Checks that the printable calculation opens in an office suite: exports
# the workbook of a small quarter through the command line, converts it to
# PDF with LibreOffice and looks in the PDF's text for the rows and totals of
# every sheet: the title, the OKTMO sections and the four kinds of impact.
# Needs `scripts/install-deps.sh --office` and a build (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
cli=build/bin/tundravis-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sql() { "$cli" sql --dir "$work/db" "$1" >/dev/null; }
columns="[cb1], [cb2], [atmosphere_factor_id], [water_factor_id], [cf], [rbK], [rbk_enabled], [s_dop]"
factors="0, 0, 8, 66, 0.25, 1, 0, 0.75"
keys="[id_org], [id_year], [id_quarter]"

"$cli" init --dir "$work/db" >/dev/null
sql "insert into [org] ([name], [inn], [kpp], [oktmo], [address_street], [director], [gl_buh], $columns)
     values (\"ООО \"\"Тест & Ко\"\"\", \"7203000001\", \"720301001\", \"71701000\", \"ул. Ленина, 1\",
     \"Иванов И. И.\", \"Петрова М. С.\", $factors)"
sql "insert into [year] ([id_org], [year], $columns) values (1, 2026, $factors)"
sql "insert into [quarter] ([id_org], [id_year], [quarter], [director], [gl_buh], $columns)
     values (1, 1, \"3 кв\", \"Сидоров П. П.\", \"Козлова А. О.\", $factors)"
# Two OKTMO sections; the second has no NV sections at all.
for oktmo in 71701000 71702000; do
  sql "insert into [object] ($keys, [oktmo], [kbk], [privelege_mp], [privelege_scb], [privelege_sewage],
       [sum_noprivelege], [pdv], [vsv], [slv], [pay_transport], [pds], [vss], [sls], [garbage_lim],
       [garbage_overlim], [total], [kbk1], [kbk2], [kbk3], [kbk4], $columns)
       values (1, 1, 1, \"$oktmo\", \"04811201010016000120\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
       $factors)"
done
for num in 1 2 3 4; do
  sql "insert into [type_nv] ($keys, [id_object], [num], $columns) values (1, 1, 1, 1, $num, $factors)"
done
for site in "1:Котельная:ул. Заводская, 5" "3:Выпуск:р. Тура" "4:Полигон:12 км"; do
  IFS=: read -r type name address <<<"$site"
  sql "insert into [prom] ($keys, [id_object], [id_type], [name], [address], $columns)
       values (1, 1, 1, 1, $type, \"$name\", \"$address\", $factors)"
done
sql "insert into [atmosphere] ($keys, [id_obj], [id_type], [id_prom], [code], [name], [factor_gas], [fact_emmision], [pay_pdv],
     [total], [ordering]) values (1, 1, 1, 1, 1, 1, \"301\", \"Азота диоксид\", 1, 2.5, 822.81, 822.81, 1)"
sql "insert into [atmosphere] ($keys, [id_obj], [id_type], [id_prom], [code], [name], [factor_gas], [fact_emmision], [pay_pdv],
     [total], [ordering]) values (1, 1, 1, 1, 1, 1, \"330\", \"Серы диоксид\", 1, 0.125, 0.02, 0.02, 2)"
sql "insert into [transport] ($keys, [id_obj], [id_type], [code], [fuel_kind], [fuel_fact], [total], [ordering])
     values (1, 1, 1, 1, 2, \"2\", \"Бензин\", 12.3456, 38.06, 1)"
sql "insert into [water] ($keys, [id_obj], [id_type], [id_prom], [code], [name], [fact_dump], [pay_pds], [total],
     [ordering]) values (1, 1, 1, 1, 3, 2, \"12\", \"Взвешенные вещества\", 1, 1120.5, 1120.5, 1)"
sql "insert into [garbage] ($keys, [id_obj], [id_type], [id_prom], [fkko], [name], [placed], [incl_lim],
     [total_lim], [total], [ordering]) values (1, 1, 1, 1, 4, 3, \"7 33 100 01 72 4\", \"Мусор офисный\", 26.75,
     26.75, 1520.73, 1520.73, 1)"

# Made under the users' locale, converted under a fixed one, so the numbers
# show with a point whatever the locale the check runs under.
workbook=$(LC_ALL=ru_RU.UTF-8 "$cli" export --dir "$work/db" --quarter 1 --format print --reports "$work/out")
cp "$workbook" "$work/print.xlsx"
LC_ALL=C.UTF-8 soffice --headless -env:UserInstallation=file://"$work/profile" --convert-to pdf --outdir "$work" \
  "$work/print.xlsx" >/dev/null 2>&1
text=$(pdftotext -layout "$work/print.pdf" -)

status=0
expect() {
  if ! grep -qF -- "$1" <<<"$text"; then
    echo "missing in the converted workbook: $1" >&2
    status=1
  fi
}
# The title sheet and the header of every page.
for expected in "Расчет платы за негативное воздействие" "ООО \"Тест & Ко\"" "7203000001" "720301001" \
                "3 квартал 2026 г." "Первичный" "Сидоров П. П." "Козлова А. О." "Стр. 1 из"; do
  expect "$expected"
done
# The OKTMO sections: both codes, lines 030 and 070, the budget codes.
for expected in "Код по ОКТМО: 71701000" "Код по ОКТМО: 71702000" "Классификация доходов бюджетов" \
                "048 1 12 01010 01 6000 120" "048 1 12 01040 01 6000 120" "3502.12" "0.00"; do
  expect "$expected"
done
# Each kind: its caption, its rows and its site and kind totals.
for expected in "Раздел 1. Выбросы загрязняющих веществ" "Котельная" "Азота диоксид" "822.81" "822.83" \
                "Раздел 2. Выбросы загрязняющих веществ" "Бензин" "12.3456" "38.06" \
                "Раздел 3. Сбросы загрязняющих веществ" "Взвешенные вещества" "1120.50" \
                "Раздел 4. Размещение отходов" "Мусор офисный" "26.75" "1520.73" \
                "СУММА:" "ИТОГО ПО РАЗДЕЛУ:"; do
  expect "$expected"
done
[ $status -eq 0 ] && echo "The printable calculation opens in LibreOffice and shows its sections and totals."
exit $status
