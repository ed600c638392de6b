#!/usr/bin/env bash
# Kills tundravis-cli with SIGKILL at random moments of the commands that
# write (recount, export in every format, the printable calculation included,
# remove, init --force) and checks
# what a killed run leaves: a sound database, whole transactions, the
# previous report or the complete new one, and nothing that breaks the next
# run, which is made after every kill and must give the uninterrupted result.
#
#   scripts/crash-test.sh [--iterations N] [--rows N] [--seed N] [--keep]
#
# --iterations: kills per command (default 3); --rows: substance rows per
# kind of impact (default 25000, four kinds); --seed: seed of the random
# delays; --keep: keep the work folder. Needs the built program in build/bin
# (or $TUNDRAVIS_BIN) and sqlite3 and unzip (scripts/install-deps.sh).
# Prints one line per failure and a summary; exits 1 when anything failed.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${TUNDRAVIS_BIN:-$root/build/bin}"
cli="$bin/tundravis-cli"

iterations=3
rows=25000
seed=$$
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --iterations) iterations="$2"; shift 2 ;;
    --rows) rows="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "Unknown option: $1 (use --iterations N, --rows N, --seed N, --keep)" >&2; exit 2 ;;
  esac
done
for tool in sqlite3 unzip; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/install-deps.sh" >&2; exit 2; }
done
[ -x "$cli" ] || { echo "$cli is missing: build the target tundravis-cli first" >&2; exit 2; }
RANDOM=$seed

work="$(mktemp -d "${TMPDIR:-/tmp}/tundravis-crash.XXXXXX")"
if [ "$keep" -eq 1 ]; then
  trap 'echo "Work folder kept: $work"' EXIT
else
  trap 'rm -rf "$work"' EXIT
fi

failures=0
declare -A kills finished failed
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

# Runs the command line to its end; a failure is fatal for the preparation.
must() {
  local out
  if ! out="$("$cli" "$@" 2>&1)"; then
    echo "tundravis-cli $* failed: $out" >&2
    exit 1
  fi
}

# The data of one quarter in folder $1, $2 rows per kind over ten OKTMO
# sections, with the values the quarter recount benchmark uses. The numbers
# 0 .. 99999 come from a cross join of digits.
fill() {
  local dir="$1" n="$2"
  local stmts=(
    "insert into [org] ([id_org], [name], [inn], [kpp], [oktmo], [address_index], [address_region], [address_street], [type], [uuid], [id_agency]) values (1, \"Организация\", \"7203000001\", \"720301001\", \"71701000\", \"625000\", \"г. Тюмень\", \"ул. Республики, 1\", \"org\", \"a0000000000000000000000000000001\", 1)"
    "insert into [year] ([id_year], [id_org], [year]) values (1, 1, 2018)"
    "insert into [quarter] ([id_quarter], [id_year], [id_org], [quarter]) values (1, 1, 1, \"1 кв\")"
    "create table [digit] ([d] LONG)"
  )
  local d
  for d in 0 1 2 3 4 5 6 7 8 9; do stmts+=("insert into [digit] ([d]) values ($d)"); done
  stmts+=(
    "create table [seq] ([i] LONG)"
    "insert into [seq] ([i]) select a.[d] + 10 * b.[d] + 100 * c.[d] + 1000 * e.[d] + 10000 * f.[d] from [digit] as a, [digit] as b, [digit] as c, [digit] as e, [digit] as f"
    "insert into [object] ([id_object], [id_org], [id_year], [id_quarter], [oktmo], [sum_noprivelege], [pdv], [vsv], [slv], [pay_transport], [pds], [vss], [sls], [garbage_lim], [garbage_overlim], [privelege_mp], [privelege_scb], [privelege_sewage], [total]) select [i], 1, 1, 1, \"71701\" & (100 + [i]), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, [i] * 10, 0, 0.5, 0 from [seq] where [i] between 1 and 10"
    "insert into [type_nv] ([id_type], [id_org], [id_year], [id_quarter], [id_object], [num]) select (o.[id_object] - 1) * 4 + k.[d], 1, 1, 1, o.[id_object], k.[d] from [object] as o, [digit] as k where k.[d] between 1 and 4"
    "insert into [prom] ([id], [id_type], [id_object], [id_quarter], [id_year], [id_org], [uuid]) select [id_type], [id_type], [id_object], 1, 1, 1, \"e0000000000000000000000000000\" & (100 + [id_type]) from [type_nv] where [num] <> 2"
    "insert into [atmosphere] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], [fact_emmision], [ust_pdv], [ust_vsv], [norm_pay_pdv], [norm_pay_vsv], [factor_norm], [factor_gas], [factor_ecol], [addit_factor2], [addit_factor12], [factor_infl]) select 1, 1, 1, [i] Mod 10 + 1, ([i] Mod 10) * 4 + 1, ([i] Mod 10) * 4 + 1, ([i] Mod 97) * 0.137 + 0.0001 * ([i] Mod 11), ([i] Mod 13) * 0.5, ([i] Mod 7) * 0.25, 138.8, 694, 25, 1, 2, iif([i] Mod 5 = 0, 2, 1), 1.2, 1.26 from [seq] where [i] < $n"
    "insert into [transport] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [fuel_fact], [norm_pay], [factor_ecol], [addit_factor2], [addit_factor12], [factor_infl], [total]) select 1, 1, 1, [i] Mod 10 + 1, ([i] Mod 10) * 4 + 2, ([i] Mod 50) * 0.75 + 0.001 * ([i] Mod 7), 1.6, 2, 1, 1.2, 2.33, 0 from [seq] where [i] < $n"
    "insert into [water] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], [fact_dump], [ust_pds], [ust_vss], [norm_pay_pds], [norm_pay_vss], [factor_norm_pay], [factor_ecol], [addit_factor2], [factor_subst], [factor_infl]) select 1, 1, 1, [i] Mod 10 + 1, ([i] Mod 10) * 4 + 3, ([i] Mod 10) * 4 + 3, ([i] Mod 89) * 0.113, ([i] Mod 11) * 0.4, ([i] Mod 5) * 0.3, 20, 100, 5, 1.1, 1, iif([i] Mod 9 = 0, 0.8, 1), 1 from [seq] where [i] < $n"
    "insert into [garbage] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], [traff_formed], [traff_import], [traff_used], [lim], [fact_overlim], [mass], [norm_pay], [factor_place], [factor_norm_pay], [factor_ecol], [addit_factor2], [factor_infl], [name], [fkko], [class_danger], [danger_type]) select 1, 1, 1, [i] Mod 10 + 1, ([i] Mod 10) * 4 + 4, ([i] Mod 10) * 4 + 4, ([i] Mod 71) * 0.21, ([i] Mod 3) * 0.1, ([i] Mod 5) * 0.05, ([i] Mod 17) * 0.3, iif([i] Mod 4 = 0, ([i] Mod 9) * 0.2, 0), ([i] Mod 6) * 0.1, 15, iif([i] Mod 2 = 1, 1, 0.3), 5, 1.7, 1, 1, \"Отход \" & [i], \"4\" & (1000000 + [i] Mod 997), [i] Mod 5 + 1, \"\" & ([i] Mod 2 + 1) from [seq] where [i] < $n"
    "drop table [seq]"
    "drop table [digit]"
  )
  must init --dir "$dir"
  must sql --dir "$dir" "${stmts[@]}"
}

# What a transaction of each command changes, read by SQLite itself (which
# also rolls back the journal a killed run left, as the program would).
sums() {
  sqlite3 "$1" "select
    (select count(*) || ' ' || total(incl_pdv) || ' ' || total(incl_slv) || ' ' || total(pay_pdv) || ' ' || total(pay_vsv) || ' ' || total(pay_slv) || ' ' || total(total) from atmosphere) || ' | ' ||
    (select count(*) || ' ' || total(total) from transport) || ' | ' ||
    (select count(*) || ' ' || total(incl_pds) || ' ' || total(pay_pds) || ' ' || total(pay_vss) || ' ' || total(pay_sls) || ' ' || total(total) from water) || ' | ' ||
    (select count(*) || ' ' || total(placed) || ' ' || total(incl_overlim) || ' ' || total(total_lim) || ' ' || total(total_over_lim) || ' ' || total(total) from garbage) || ' | ' ||
    (select count(*) || ' ' || total(sum_noprivelege) || ' ' || total(total) || ' ' || total(kbk1) || ' ' || total(kbk2) || ' ' || total(kbk3) || ' ' || total(kbk4) from object) || ' | ' ||
    (select count(*) from quarter) || ' ' || (select count(*) from type_nv) || ' ' || (select count(*) from prom) || ' ' || (select count(*) from org)" 2>&1
}

integrity() {
  local result
  result="$(sqlite3 "$1" "PRAGMA integrity_check" 2>&1)"
  [ "$result" = "ok" ] || { echo "$result" | head -3 | tr '\n' ' '; return 1; }
}

# The report of each format, relative to the quarter folder.
declare -A report=(
  [xml]="РСЧ 7203000001-720301001-2018-1 кв-0.xml"
  [tdv]="НВОС 7203000001-720301001-2018-1 кв-0.tdv"
  [dir]="XML 7203000001-720301001-0"
  [kbk]="КБК 7203000001-720301001.xlsx"
  [print]="Расчет 7203000001-720301001-2018-1 кв.xlsx"
)
quarter_folder="out/Отчеты/2018/1 кв"

# True when the report at $2 is the one at $1 byte for byte, the federal
# report's export time (ExpDate), the workbooks' archive entry times and the
# printable calculation's time of making (docProps/core.xml) aside.
same_report() {
  local format="$1" a="$2" b="$3"
  case "$format" in
    xml) cmp -s <(sed '2s/ExpDate="[^"]*"/ExpDate=""/' "$a") <(sed '2s/ExpDate="[^"]*"/ExpDate=""/' "$b") ;;
    kbk) [ "$(unzip -Z1 "$a" 2>&1)" = "$(unzip -Z1 "$b" 2>&1)" ] && cmp -s <(unzip -p "$a") <(unzip -p "$b") ;;
    print) [ "$(unzip -Z1 "$a" 2>&1)" = "$(unzip -Z1 "$b" 2>&1)" ] &&
      cmp -s <(unzip -p "$a" -x docProps/core.xml) <(unzip -p "$b" -x docProps/core.xml) ;;
    dir) [ -d "$a" ] && [ -d "$b" ] && diff -r -q "$a" "$b" >/dev/null ;;
    *) cmp -s "$a" "$b" ;;
  esac
}

# Files beside a database or report that a finished run does not leave.
leftovers() {
  (cd "$1" && find . -mindepth 1 -regextype posix-extended \( -name '*.part' -o -name '*.new' -o -name '*.old' \
    -o -name '*-journal' -o -name '*.lock' -o -regex '.*\.tmp-[A-Za-z0-9]{6}(-journal)?' \
    -o -regex '.*\.(xml|xlsx|tdv|inf)\.[A-Za-z0-9]{6}' \) -print |
    sed 's|^\./||' | sort | tr '\n' ' ')
}

# Starts the command and kills it after a random part of its uninterrupted
# duration. Returns 0 when the kill came before its end, 1 when it had
# finished, 2 when it had failed.
run_killed() {
  local duration="$1"; shift
  local delay
  delay="$(awk -v d="$duration" -v r="$RANDOM" 'BEGIN { printf "%.3f", d * r / 32768 }')"
  "$cli" "$@" >"$work/killed.out" 2>&1 &
  local pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null
  # Braced, so the shell does not report the killed job.
  { wait "$pid"; } 2>/dev/null
  local rc=$?
  last_delay="$delay"
  [ "$rc" -eq 137 ] && return 0
  [ "$rc" -eq 0 ] && return 1
  return 2
}

# Restores the pristine copy of the case's folder.
restore() {
  rm -rf "$work/case"
  cp -a "$1" "$work/case"
}

# The run after a kill: its failure is one of the test's.
next_run() {
  local where="$1" out; shift
  out="$("$cli" "$@" 2>&1)" && return 0
  fail "$where: the next run failed: $(echo "$out" | head -c 300)"
  return 1
}

timed() {
  local start
  start="$(now)"
  must "$@"
  elapsed "$start" "$(now)"
}

echo "Preparing a quarter of $((4 * rows)) rows in $work"
start="$(now)"
fill "$work/filled" "$rows"
echo "  filled in $(elapsed "$start" "$(now)") s"
before="$(sums "$work/filled/object.dll")"

cp -a "$work/filled" "$work/recounted"
duration_recount="$(timed recount --dir "$work/recounted" --quarter 1)"
after="$(sums "$work/recounted/object.dll")"
[ "$before" != "$after" ] || { echo "The recount changed nothing" >&2; exit 1; }

# The previous reports: those of a small quarter of the same organisation.
fill "$work/small" 40
must recount --dir "$work/small" --quarter 1
cp -a "$work/recounted" "$work/exported"
declare -A duration_export
for format in xml tdv dir kbk print; do
  must export --dir "$work/small" --quarter 1 --format "$format" --reports "$work/small/out"
  duration_export[$format]="$(timed export --dir "$work/exported" --quarter 1 --format "$format" --reports "$work/exported/out")"
done
cp -a "$work/small/out" "$work/recounted/out"

cp -a "$work/recounted" "$work/removed"
duration_remove="$(timed remove --dir "$work/removed" --level 2 --id 1)"
removed="$(sums "$work/removed/object.dll")"

cp -a "$work/recounted" "$work/initialised"
duration_init="$(timed init --dir "$work/initialised" --force)"
initialised="$(sums "$work/initialised/object.dll")"
rm -f "$work/initialised/object.dll.bak"

echo "  uninterrupted: recount $duration_recount s, export xml ${duration_export[xml]} s, tdv ${duration_export[tdv]} s," \
  "dir ${duration_export[dir]} s, kbk ${duration_export[kbk]} s, print ${duration_export[print]} s," \
  "remove $duration_remove s, init --force $duration_init s"

case_db="$work/case/object.dll"

check_recount() {
  local where="$1" state
  state="$(sums "$case_db")"
  [ "$state" = "$before" ] || [ "$state" = "$after" ] ||
    fail "$where: the payments are neither all old nor all new: $state"
  next_run "$where" recount --dir "$work/case" --quarter 1 || return
  [ "$(sums "$case_db")" = "$after" ] || fail "$where: the next recount did not give the uninterrupted result"
}

check_export() {
  local where="$1" format="$2"
  local path="$work/case/$quarter_folder/${report[$format]}"
  local previous="$work/recounted/$quarter_folder/${report[$format]}"
  local new="$work/exported/$quarter_folder/${report[$format]}"
  [ "$(sums "$case_db")" = "$after" ] || fail "$where: the database changed: $(sums "$case_db")"
  if [ "$format" = dir ]; then
    diff -r -q "$previous" "$path" >/dev/null 2>&1 || same_report dir "$new" "$path" ||
      fail "$where: the report folder is neither the previous one nor the new one"
  else
    cmp -s "$previous" "$path" || same_report "$format" "$new" "$path" ||
      fail "$where: the report is neither the previous one nor the new one"
  fi
  next_run "$where" export --dir "$work/case" --quarter 1 --format "$format" --reports "$work/case/out" || return
  same_report "$format" "$new" "$path" || fail "$where: the next export did not write the uninterrupted report"
}

check_remove() {
  local where="$1" state
  state="$(sums "$case_db")"
  if [ "$state" = "$after" ]; then
    next_run "$where" remove --dir "$work/case" --level 2 --id 1 || return
  elif [ "$state" != "$removed" ]; then
    fail "$where: the quarter is neither whole nor gone: $state"
    return
  fi
  [ "$(sums "$case_db")" = "$removed" ] || fail "$where: the next remove did not give the uninterrupted result"
}

check_init() {
  local where="$1" state backup="$work/case/object.dll.bak"
  state="$(sums "$case_db")"
  [ "$state" = "$after" ] || [ "$state" = "$initialised" ] ||
    fail "$where: object.dll is neither the old database nor a new one: $state"
  if [ -e "$backup" ]; then
    integrity "$backup" >/dev/null || fail "$where: object.dll.bak: $(integrity "$backup")"
    [ "$(sums "$backup")" = "$after" ] || fail "$where: object.dll.bak is not the old database"
  fi
  cmp -s "$bin/objects.dll" "$work/case/objects.dll" || fail "$where: objects.dll is not the built one"
  next_run "$where" init --dir "$work/case" --force || return
  [ "$(sums "$case_db")" = "$initialised" ] || fail "$where: the next init did not make a new database"
  [ "$(sums "$backup")" = "$after" ] || [ "$(sums "$backup")" = "$initialised" ] ||
    fail "$where: after the next init object.dll.bak is neither the old nor a new database"
}

# kill_case NAME DURATION CHECK CHECK-ARGS... -- COMMAND...
kill_case() {
  local name="$1" duration="$2" check="$3"; shift 3
  local args=()
  while [ "$1" != "--" ]; do args+=("$1"); shift; done
  shift
  kills[$name]=0; finished[$name]=0; failed[$name]=0
  local i before_failures where left
  for ((i = 1; i <= iterations; i++)); do
    restore "$work/recounted"
    [ "$name" = recount ] && cp "$work/filled/object.dll" "$case_db"
    before_failures=$failures
    run_killed "$duration" "$@"
    case $? in
      0)
        kills[$name]=$((kills[$name] + 1))
        where="$name #$i (killed after $last_delay s)"
        ;;
      1)
        finished[$name]=$((finished[$name] + 1))
        where="$name #$i (finished before the kill at $last_delay s)"
        ;;
      *)
        where="$name #$i"
        fail "$where: the run failed: $(head -c 300 "$work/killed.out")"
        ;;
    esac
    left="$(leftovers "$work/case")"
    [ -z "$left" ] || echo "  $where left: $left"
    if integrity "$case_db" >/dev/null; then
      "$check" "$where" "${args[@]}"
      integrity "$case_db" >/dev/null || fail "$where: after the next run: $(integrity "$case_db")"
      left="$(leftovers "$work/case")"
      [ -z "$left" ] || fail "$where: the next run left $left"
    else
      fail "$where: integrity check: $(integrity "$case_db")"
    fi
    failed[$name]=$((failed[$name] + failures - before_failures))
  done
}

kill_case recount "$duration_recount" check_recount -- recount --dir "$work/case" --quarter 1
for format in xml tdv dir kbk print; do
  kill_case "export $format" "${duration_export[$format]}" check_export "$format" -- \
    export --dir "$work/case" --quarter 1 --format "$format" --reports "$work/case/out"
done
kill_case remove "$duration_remove" check_remove -- remove --dir "$work/case" --level 2 --id 1
kill_case "init --force" "$duration_init" check_init -- init --dir "$work/case" --force

echo "Summary (seed $seed, $iterations runs per command):"
for name in recount "export xml" "export tdv" "export dir" "export kbk" "export print" remove "init --force"; do
  printf '  %-13s killed %2d, finished before the kill %2d, failures %d\n' "$name" "${kills[$name]}" \
    "${finished[$name]}" "${failed[$name]}"
done
if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "No failures"
