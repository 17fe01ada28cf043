#!/usr/bin/env bash
# One command from a fresh Debian 12 machine (as root): install what is missing, build everything,
# run every test under Wine on a headless X display. Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build}
"$root/tools/build.sh"
# Now and then (a few runs in a hundred here) a Wine program fails to start at all, with no output;
# a program that fails is run once more, and ctest's output shows both runs.
xvfb-run -a -s "-screen 0 1280x1024x24" "$root/tools/ctest-in-display.sh" "$BUILD_DIR" -j"$(nproc)" \
    --repeat until-pass:2 "$@"
