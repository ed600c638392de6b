#!/usr/bin/env bash
# Checks the Debian package as a user would meet it: builds it
# (scripts/package.sh, lintian included), unpacks it into a scratch root and,
# with an empty home folder, runs the installed tundravis-cli from there:
# `init` must create the data database in ~/.local/share/tundravis and read
# the installed reference database, and a small organisation must recount
# and export its reports into the user's folder.
#   scripts/check-package.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

work="$(mktemp -d "${TMPDIR:-/tmp}/tundravis-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

# The build and lintian's warnings stay in the log; the last line is the package.
bash "$root/scripts/package.sh" | tee "$work/package.log"
deb="$(tail -n 1 "$work/package.log")"

dpkg -x "$deb" "$work/root"
bin="$work/root/usr/bin"
share="$work/root/usr/share/tundravis"
for file in "$bin/tundravis" "$bin/tundravis-cli" "$bin/tundravis-updater" "$share/objects.dll" \
  "$share/templates/КБК" "$work/root/usr/share/applications/tundravis.desktop" \
  "$work/root/usr/share/icons/hicolor/48x48/apps/tundravis.png"; do
  [ -f "$file" ] || fail "the package lacks ${file#"$work/root"}"
done

# A user of their own: the data folder follows HOME alone.
mkdir "$work/home"
export HOME="$work/home"
unset XDG_DATA_HOME
data="$HOME/.local/share/tundravis"
cli() { "$bin/tundravis-cli" "$@"; }

# Started from elsewhere: nothing may depend on the current directory.
cd "$work"
cli init >/dev/null
[ -f "$data/object.dll" ] || fail "init did not create $data/object.dll"
[ -e "$data/objects.dll" ] && fail "init copied the reference database into the user's folder"
wastes="$(cli sql --ref 'select count(*) as [n] from [fkko]' | tail -n 1)"
[ "$wastes" -gt 0 ] 2>/dev/null || fail "the installed reference database gave no waste kinds ($wastes)"

TUNDRAVIS_BIN="$bin" bash "$root/scripts/demo-data.sh"
# Rows with the norms and coefficients a recount computes payments from.
cli sql 'update [atmosphere] set [fact_emmision] = 2, [ust_pdv] = 1, [ust_vsv] = 0.5, [norm_pay_pdv] = 138.8,
           [norm_pay_vsv] = 694, [factor_norm] = 25, [factor_gas] = 1, [factor_ecol] = 2, [addit_factor2] = 1,
           [addit_factor12] = 1.2, [factor_infl] = 1.26' >/dev/null
cli recount --quarter 2
# Every OKTMO section's total is paid and is the sum of its rows of every
# kind (the demo data has no reliefs), to the kopeck.
totals="$(cli sql 'select o.[total],
                     (select sum(a.[total]) from [atmosphere] as a where a.[id_obj] = o.[id_object]) as [air],
                     (select sum(t.[total]) from [transport] as t where t.[id_obj] = o.[id_object]) as [fuel],
                     (select sum(w.[total]) from [water] as w where w.[id_obj] = o.[id_object]) as [water],
                     (select sum(g.[total]) from [garbage] as g where g.[id_obj] = o.[id_object]) as [waste]
                   from [object] as o' | tail -n +2)"
[ -n "$totals" ] || fail "the recount left no OKTMO section"
while IFS=$'\t' read -r total air fuel water waste; do
  rows="$(awk -v a="$air" -v f="$fuel" -v w="$water" -v g="$waste" 'BEGIN { printf "%.2f", a + f + w + g }')"
  awk -v t="$total" -v r="$rows" 'BEGIN { d = t - r; exit !(t > 0 && d < 0.005 && d > -0.005) }' ||
    fail "an OKTMO section's total $total is not the sum $rows of its rows"
done <<<"$totals"

# The demo organisation has no agency chosen: the federal report is refused
# and says so.
if refused="$(cli export --quarter 2 --format xml 2>&1)"; then
  fail "export xml wrote a report without the agency's code: $refused"
fi
case "$refused" in
  *"территориальный орган"*) ;;
  *) fail "export xml was refused for another reason: $refused" ;;
esac

# The workbook fills the installed template; reports go to the user's folder.
for format in kbk; do
  report="$(cli export --quarter 2 --format "$format")"
  case "$report" in
    "$data/Отчеты/2016/1 кв/"*) [ -f "$report" ] || fail "export $format wrote no file $report" ;;
    *) fail "export $format wrote $report outside $data/Отчеты" ;;
  esac
done
echo "check-package: $(basename "$deb") installs and runs from the user's folder"
