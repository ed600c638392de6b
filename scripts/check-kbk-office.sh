#!/usr/bin/env bash
# Checks that the КБК workbook opens in an office suite: exports the workbook
# of a small quarter through the command line, converts it to PDF with
# LibreOffice and looks for its rows in the PDF's text.
# Needs `scripts/install-deps.sh --office` and a build (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
cli=build/bin/tundravis-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sql() { "$cli" sql --dir "$work/db" "$1" >/dev/null; }
columns="[cb1], [cb2], [atmosphere_factor_id], [water_factor_id], [cf], [rbK], [rbk_enabled], [s_dop]"
factors="0, 0, 8, 66, 0.25, 1, 0, 0.75"

"$cli" init --dir "$work/db" >/dev/null
sql "insert into [org] ([name], [inn], [kpp], [oktmo], [address_street], $columns)
     values (\"ООО Тест\", \"7203000001\", \"720301001\", \"71701000\", \"ул. Ленина, 1\", $factors)"
sql "insert into [year] ([id_org], [year], $columns) values (1, 2026, $factors)"
sql "insert into [quarter] ([id_org], [id_year], [quarter], $columns) values (1, 1, \"3 кв\", $factors)"
for section in 71701000:1234.5:0.125 71702000:17.3:2.004 71703000:0:0; do
  IFS=: read -r oktmo kbk1 kbk4 <<<"$section"
  sql "insert into [object] ([id_org], [id_year], [id_quarter], [oktmo], [privelege_mp], [privelege_scb],
       [privelege_sewage], [sum_noprivelege], [pdv], [vsv], [slv], [pay_transport], [pds], [vss], [sls],
       [garbage_lim], [garbage_overlim], [total], [kbk1], [kbk2], [kbk3], [kbk4], $columns)
       values (1, 1, 1, \"$oktmo\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, $kbk1, 0, 1000000, $kbk4, $factors)"
done
sql "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num], $columns)
     values (1, 1, 1, 1, 1, $factors)"

# Made under the users' locale, converted under a fixed one: the amounts are
# numbers, which LibreOffice shows in its own locale's form.
workbook=$(LC_ALL=ru_RU.UTF-8 "$cli" export --dir "$work/db" --quarter 1 --format kbk --reports "$work/out")
cp "$workbook" "$work/kbk.xlsx"
LC_ALL=C.UTF-8 soffice --headless -env:UserInstallation=file://"$work/profile" --convert-to pdf --outdir "$work" "$work/kbk.xlsx" >/dev/null 2>&1
text=$(pdftotext -layout "$work/kbk.pdf" -)

status=0
for expected in "Разбивка по КБК" "71701000" "71702000" "71703000" "1234.50" "0.13" "17.30" "2.00" "1000000.00" \
                "КБК 048 1 12 01040 01 6000"; do
  if ! grep -qF -- "$expected" <<<"$text"; then
    echo "missing in the converted workbook: $expected" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "The КБК workbook opens in LibreOffice and shows its rows."
exit $status
