#!/usr/bin/env bash
# Builds the tests, and the command line they run, with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ (GCC, -O1 with debug information,
# no benchmarks), then runs them. Any finding stops the test that hit it and
# fails the run.
#
#   bash scripts/sanitize.sh         # the tests without a window, about 17 minutes
#   bash scripts/sanitize.sh --gui   # and the window tests, offscreen, about 30 minutes
#
# (Times on two cores, build included.) Without --gui the GUI layers stay out
# of the build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-asan"

targets=(tundravis_core_tests)
labels='^core$'
case "${1:-}" in
  "") ;;
  --gui)
    targets+=(tundravis_gui_tests)
    labels='^(core|gui)$'
    ;;
  *) echo "Unknown option: $1 (use --gui)" >&2; exit 2 ;;
esac

bash "$root/scripts/install-deps.sh"

sanitizers="-fsanitize=address,undefined"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer -fno-sanitize-recover=all" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DTUNDRAVIS_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

# The options reach tundravis-cli too, which the command-line tests start. A
# finding exits with 86, so that it cannot pass for the program's own exit
# code 1 in a test that expects an error.
export ASAN_OPTIONS="halt_on_error=1:print_stacktrace=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:exitcode=86"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=86"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" -L "$labels" --no-tests=error --output-on-failure -j 2
