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
  locales
)
# The fuzz targets (cmake -DTUNDRAVIS_FUZZ=ON) need clang and its fuzzer
# runtime; the normal build does not.
# LibreOffice and poppler check that the КБК workbook opens in an office
# suite (scripts/check-kbk-office.sh); the tests do not need them.
# clang-tidy (with run-clang-tidy) is for scripts/tidy.sh; CI runs it on the
# sources a change touched.
# sqlite3 and unzip let scripts/crash-test.sh read what killed runs left.
# locales: the users' locale ru_RU.UTF-8, generated below; CI runs the tests
# once more under it.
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

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The users' locale, once: enabled in /etc/locale.gen and generated.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  if grep -q '^# *ru_RU\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    "${sudo_cmd[@]}" sed -i 's/^# *\(ru_RU\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^ru_RU\.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'ru_RU.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  "${sudo_cmd[@]}" locale-gen
fi
