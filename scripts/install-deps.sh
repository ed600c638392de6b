#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the program needs.
# Non-interactive and safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsqlite3-dev zlib1g-dev libzip-dev libxlsxwriter-dev mdbtools-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils
  fonts-dejavu-core
  clang-format
  sqlite3 unzip
)
# The fuzz targets (cmake -DTUNDRAVIS_FUZZ=ON) need clang and its fuzzer
# runtime; the normal build does not.
# LibreOffice and poppler check that the КБК workbook opens in an office
# suite (scripts/check-kbk-office.sh); the tests do not need them.
# clang-tidy (with run-clang-tidy) is for scripts/tidy.sh, which CI does not run.
# sqlite3 and unzip let scripts/crash-test.sh read what killed runs left.
# lintian checks the Debian package (scripts/package.sh); CPack reads the
# executables' kind with file and their libraries with dpkg-shlibdeps.
for option in "$@"; do
  case "$option" in
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --office) packages+=(libreoffice-calc-nogui poppler-utils) ;;
    --tidy) packages+=(clang-tidy) ;;
    --package) packages+=(lintian file dpkg-dev) ;;
    *) echo "Unknown option: $option (use --fuzz, --office, --package, --tidy)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
