#!/usr/bin/env bash
# Runs ctest for BUILD_DIR inside the current X display with one wineserver kept alive for the whole
# run; stops only that server at the end, before the display goes away.
set -euo pipefail
build=$(cd "$1" && pwd); shift
export WINEPREFIX=$build/wineprefix WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
# Create the prefix before the tests start, so parallel tests need not wait for it. The server that
# did it lingers a few seconds; a persistent one can start only once it is gone.
"$(dirname "$0")/wine-run.sh" "$WINEPREFIX" cmd /c exit >/dev/null 2>&1 || true
wineserver -w
wineserver -p
# Start Wine's services for the whole run with their output to nowhere: they live as long as the
# server, and would keep open for ever the output pipe of a test that started them.
wine cmd /c exit >/dev/null 2>&1 || true
status=0
ctest --test-dir "$build" --output-on-failure "$@" || status=$?
wineserver -k || true
exit $status
