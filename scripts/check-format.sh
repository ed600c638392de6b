#!/usr/bin/env bash
# Fails when a C++ source of the tree (src, tests, tools, bench) is not
# formatted as .clang-format says, and lists those files; scripts/format.sh
# fixes them. Needs the package clang-format.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

unformatted=()
while IFS= read -r -d '' file; do
  clang-format --dry-run -Werror --style=file "$file" >/dev/null 2>&1 || unformatted+=("$file")
done < <(git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' \
           'bench/*.cpp' 'bench/*.h')

if [ ${#unformatted[@]} -gt 0 ]; then
  echo "Not formatted (run scripts/format.sh):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "All C++ sources are formatted."
