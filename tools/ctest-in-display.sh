#!/usr/bin/env bash
# Runs ctest for BUILD_DIR inside the current X display with one wineserver kept alive for the whole
# run; stops only that server at the end, before the display goes away.
set -euo pipefail
build=$(cd "$1" && pwd); shift
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all
# Made before the tests start, so parallel tests need not wait for the prefix.
"$(dirname "$0")/wine-server-up.sh" "$WINEPREFIX"
status=0
ctest --test-dir "$build" --output-on-failure "$@" || status=$?
wineserver -k || true
exit $status
