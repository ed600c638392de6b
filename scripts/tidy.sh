#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the program's sources
# (src/ only; tests, tools and benchmarks are left out) and fails on any
# finding.
#
#   bash scripts/install-deps.sh --tidy    # clang-tidy and run-clang-tidy
#   bash scripts/build.sh                  # build/compile_commands.json and generated headers
#   bash scripts/tidy.sh [REGEX]           # every source, or those matching REGEX
#   bash scripts/tidy.sh --changed [BASE]  # the sources changed since BASE
#
# The whole tree takes about 40 minutes on two cores (some 15 seconds of
# processor time per source), too long for CI. CI runs --changed: the sources
# that differ from BASE (default HEAD^1, so that on a merge commit they are
# all the sources the merged branch changed), and for a changed header the
# source of the same name or else one source that includes it, which reports
# the header's findings. Without a BASE git knows (a shallow clone), nothing
# is checked and a note says so.
#
# The jobs default to the number of cores; set TIDY_JOBS to change it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"

if [ ! -f "$build/compile_commands.json" ]; then
  echo "No $build/compile_commands.json: run scripts/build.sh first." >&2
  exit 2
fi

# The source that carries a changed file into the check: itself, the source
# of the same name, or the first source that includes the header.
carrier() {
  local file="$1"
  case "$file" in
    *.cpp) [ -f "$root/$file" ] && echo "$file" ;;
    *.h)
      if [ -f "$root/${file%.h}.cpp" ]; then
        echo "${file%.h}.cpp"
      else
        git -C "$root" grep -l -F "#include \"${file#src/}\"" -- 'src/*.cpp' | head -n 1 || true
      fi
      ;;
  esac
}

patterns=()
if [ "${1:-}" = "--changed" ]; then
  base="${2:-HEAD^1}"
  if git -C "$root" rev-parse --verify --quiet "$base^{commit}" >/dev/null; then
    declare -A sources=()
    while IFS= read -r file; do
      source="$(carrier "$file")"
      [ -n "$source" ] && sources["$source"]=1
    done < <(git -C "$root" diff --name-only --diff-filter=d "$base" -- 'src/*.cpp' 'src/*.h')
    if [ ${#sources[@]} -eq 0 ]; then
      echo "No source of src/ changed since $base."
      exit 0
    fi
    echo "Checking ${#sources[@]} sources changed since $base."
    for source in "${!sources[@]}"; do
      patterns+=("^$root/$(printf '%s' "$source" | sed 's/[.[\*^$+?(){}|]/\\&/g')\$")
    done
  else
    # A shallow clone knows no parent; the whole tree would take CI's time.
    echo "No commit $base (a shallow clone?): nothing checked; run scripts/tidy.sh for the whole tree." >&2
    exit 0
  fi
else
  patterns=("^$root/src/${1:-.*}")
fi

# -Wno-error: the build may carry -Werror (TUNDRAVIS_WERROR), which would turn
# clang's own warnings into errors that are not the checks' findings. The
# checks' findings are errors (WarningsAsErrors), so any of them fails the run.
run-clang-tidy -p "$build" -j "${TIDY_JOBS:-$(nproc)}" -quiet \
  -header-filter "^$root/src/" -extra-arg=-Wno-error \
  "${patterns[@]}"
