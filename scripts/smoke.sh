#!/usr/bin/env bash
# Starts the built program on a virtual X screen (1280x800) with a small demo
# database, waits for its main window, optionally saves a screenshot, closes
# it through its keyboard command and its confirmation, and checks that the
# program ended normally.
#   scripts/smoke.sh [--shot FILE.png] [--keep DIR]
# Needs a build (scripts/build.sh) and the packages xvfb, xdotool, x11-utils.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$root/build/bin"
shot=""
keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --shot) shot="$(realpath -m "$2")"; shift 2 ;;
    --keep) keep="$(realpath -m "$2")"; shift 2 ;;
    *) echo "Unknown option: $1" >&2; exit 2 ;;
  esac
done

work="${keep:-$(mktemp -d)}"
mkdir -p "$work"
display=":$((90 + RANDOM % 100))"
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  [ -z "$keep" ] && rm -rf "$work"
  return 0
}
trap cleanup EXIT

rm -f "$work/object.dll" "$work/objects.dll"
"$bin/tundravis-cli" init --dir "$work" >/dev/null
bash "$root/scripts/demo-data.sh" "$work"

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# The program looks for its databases in the current directory.
(cd "$work" && exec env -u QT_QPA_PLATFORM LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 "$bin/tundravis") &
app=$!

fail() { echo "smoke: $*" >&2; exit 1; }
# The id of a shown window whose title starts with the text, waiting up to
# the given tenths of a second. xwininfo prints titles as UTF-8 whatever the
# window's encoding, which xdotool's search does not match reliably.
window() {
  local text="$1" tries="$2" id
  for _ in $(seq "$tries"); do
    for id in $(xwininfo -root -tree | grep -F "\"$text" | awk '{print $1}'); do
      xwininfo -id "$id" | grep -q 'Map State: IsViewable' && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
main=$(window "Tundravis. Расчет платы" 300) || fail "the main window did not appear"
# The update history is shown once at the first start; close it first.
if history=$(window "История обновлений" 50); then
  xdotool windowfocus --sync "$history" key Escape
fi
sleep 2
kill -0 "$app" 2>/dev/null || fail "the program ended on its own"
[ -n "$shot" ] && "$root/build/tools/tundravis-screens" grab "$shot"

xdotool windowfocus --sync "$main" key ctrl+q
question=$(window "Tundravis: Расчет платы за НВОС" 100) || fail "closing asked no question"
xdotool windowfocus --sync "$question" key Return
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the program did not end after the confirmation"
rc=0; wait "$app" || rc=$?
app=""
[ "$rc" -eq 0 ] || fail "the program ended with exit code $rc"
echo "smoke: the main window appeared and closed normally"
