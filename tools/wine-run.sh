#!/usr/bin/env bash
# Runs a Windows program under the build tree's own Wine prefix; ctest uses it as the
# cross-compiling emulator. Usage: wine-run.sh PREFIX PROGRAM.exe [ARGS...]
#
# The prefix is created on first use (under a lock, so parallel tests wait for one creation).
# A file PROGRAM.exe.winver beside the program names the Windows version Wine reports to it;
# it is applied once per prefix through Wine's per-executable AppDefaults key.
set -euo pipefail
prefix=$(realpath -m "$1"); shift
program=$1
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
if [ ! -f "$prefix/.ready" ]; then
    wineboot -i >/dev/null 2>&1
    touch "$prefix/.ready"
fi
if [ -f "$program.winver" ]; then
    version=$(cat "$program.winver")
    name=$(basename "$program")
    stamp="$prefix/.winver-$name-$version"
    if [ ! -f "$stamp" ]; then
        wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$name" /v Version /d "$version" /f >/dev/null 2>&1
        touch "$stamp"
    fi
fi
flock -u 9
exec wine "$@"
