#!/usr/bin/env bash
# Makes the Wine prefix PREFIX quietly if it is new and starts a server for it that stays alive until
# it is stopped (WINEPREFIX=PREFIX wineserver -k), with Wine's services already running, inside the
# current X display. Usage: wine-server-up.sh PREFIX
set -euo pipefail
export WINEPREFIX=$(realpath -m "$1") WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
# The server that made the prefix lingers a few seconds; a persistent one can start only once it is
# gone.
"$(dirname "$0")/wine-run.sh" "$WINEPREFIX" cmd /c exit >/dev/null 2>&1 || true
wineserver -w
wineserver -p
# The services live as long as the server: started here with their output to nowhere, they keep
# open no output pipe of a program run later.
wine cmd /c exit >/dev/null 2>&1 || true
