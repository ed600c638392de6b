#!/usr/bin/env bash
# Formats every C++ source of the tree (src, tests, tools, bench) in place
# with clang-format and the repository's .clang-format.
# Needs the package clang-format (scripts/install-deps.sh installs it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' \
  'bench/*.cpp' 'bench/*.h' | xargs -0 -r clang-format -i --style=file
