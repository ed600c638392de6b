#!/usr/bin/env bash
# Builds the program, creates the databases beside the executable when they
# are missing and starts the program. The program looks for its databases in
# the current directory, so it is started from within build/bin. Without a
# display it runs on a virtual X server.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$root/build/bin"

bash "$root/scripts/build.sh"

if [ ! -f "$bin/object.dll" ] || [ ! -f "$bin/objects.dll" ]; then
  "$bin/tundravis-cli" init
fi

cd "$bin"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a ./tundravis "$@"
fi
exec ./tundravis "$@"
