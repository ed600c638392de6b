#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the program's sources
# (src/ only; tests, tools and benchmarks are left out) and fails on any
# finding. Not part of CI: a full run takes about 40 minutes on two cores.
#
#   bash scripts/install-deps.sh --tidy   # clang-tidy and run-clang-tidy
#   bash scripts/build.sh                 # build/compile_commands.json and generated headers
#   bash scripts/tidy.sh [REGEX]          # optionally only the sources matching REGEX
#
# The jobs default to the number of cores; set TIDY_JOBS to change it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"

if [ ! -f "$build/compile_commands.json" ]; then
  echo "No $build/compile_commands.json: run scripts/build.sh first." >&2
  exit 2
fi

# -Wno-error: the build may carry -Werror (TUNDRAVIS_WERROR), which would turn
# clang's own warnings into errors that are not the checks' findings. The
# checks' findings are errors (WarningsAsErrors), so any of them fails the run.
run-clang-tidy -p "$build" -j "${TIDY_JOBS:-$(nproc)}" -quiet \
  -header-filter "^$root/src/" -extra-arg=-Wno-error \
  "^$root/src/${1:-.*}"
