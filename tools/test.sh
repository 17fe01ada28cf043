#!/usr/bin/env bash
# One command from a fresh Debian 12 machine (as root): install what is missing, build everything,
# run every test under Wine on a headless X display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)"
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/tools/ctest-in-display.sh" "$build" -j"$(nproc)" "$@"
