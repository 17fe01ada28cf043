#!/usr/bin/env bash
# One command from a fresh Debian 12 machine (as root): install what is missing, build everything,
# run every test under Wine on a headless X display. Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build}
"$root/tools/build.sh"
# A program that Wine failed to start is run once more by tools/wine-run.sh; every other failure
# fails the run.
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/tools/ctest-in-display.sh" "$BUILD_DIR" -j"$(nproc)" "$@"
