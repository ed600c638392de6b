#!/usr/bin/env bash
# Pictures of the program's windows for looking at them as a user would: the
# main window at each level of the tree and every dialog, on a virtual X
# screen of 1280x800 with the demo database, in Russian.
#   scripts/screenshots.sh [DIR]      (default: build/screens)
# Needs a build (scripts/build.sh) and the package xvfb.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/build/screens}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$root/build/bin/tundravis-cli" init --dir "$work" >/dev/null
bash "$root/scripts/demo-data.sh" "$work"
mkdir -p "$out"
cd "$work"
env -u QT_QPA_PLATFORM LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 \
  xvfb-run -a -s "-screen 0 1280x800x24" "$root/build/tools/tundravis-screens" gallery "$out"
