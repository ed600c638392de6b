#!/usr/bin/env bash
# Builds the Debian package of the program in build/package/ and checks it
# with lintian: an error of lintian fails the script, its warnings are shown.
# Reuses build/ as scripts/build.sh configures it, building only what the
# package holds; TUNDRAVIS_WERROR=ON or OFF in the environment is passed on,
# unset it keeps the build folder's setting, so that packaging after a build
# compiles nothing again. Prints the path of the package on its last line.
#   scripts/package.sh
# Installs what it needs with scripts/install-deps.sh --package (lintian).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build"

werror=()
if [ -n "${TUNDRAVIS_WERROR:-}" ]; then
  werror=(-DTUNDRAVIS_WERROR="$TUNDRAVIS_WERROR")
elif [ ! -f "$build/CMakeCache.txt" ]; then
  werror=(-DTUNDRAVIS_WERROR=OFF)
fi

bash "$root/scripts/install-deps.sh" --package
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${werror[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target tundravis_install_files

rm -f "$build"/package/tundravis_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/package/tundravis_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package: cpack made no package" >&2; exit 1; }
deb="${debs[0]}"

# Exit code 1 for a tag of level error; lintian warns on stderr when run as
# root, which CI is.
if ! lintian --fail-on error "$deb" 2> >(grep -v 'root privileges' >&2); then
  echo "package: lintian found errors in $deb" >&2
  exit 1
fi
echo "$deb"
