#!/usr/bin/env bash
# Installs the dependencies, configures build/ (Ninja, optimised with debug
# information) and builds the program, the command line, tests and benchmarks.
# With TUNDRAVIS_WERROR=ON in the environment (as CI does) a compiler warning
# in the project's own code fails the build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Always passed, so that a build folder configured once with -Werror does not
# keep it when the variable is unset.
werror=OFF
[ "${TUNDRAVIS_WERROR:-}" = ON ] && werror=ON

bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTUNDRAVIS_WERROR="$werror"
cmake --build "$root/build" -j "$(nproc)"
