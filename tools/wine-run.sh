#!/usr/bin/env bash
# Runs a Windows program under the build tree's own Wine prefix; ctest uses it as the
# cross-compiling emulator. Usage: wine-run.sh PREFIX PROGRAM.exe [ARGS...]
#
# The prefix is created on first use (under a lock, so parallel tests wait for one creation).
# A file PROGRAM.exe.winver beside the program names the Windows version Wine reports to it;
# it is applied once per prefix through Wine's per-executable AppDefaults key.
#
# Now and then (a few runs in a hundred here) Wine fails to start a program at all: it ends with a
# failure status and prints nothing. Such a run is repeated once, saying so on standard error. A
# program that printed anything has run, and its status stands. The output is held until the program
# ends, then passed through (standard output and standard error each to its own stream).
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
exec 9>&-

out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
run() {
    status=0
    wine "$@" >"$out" 2>"$err" || status=$?
    cat "$out"
    cat "$err" >&2
}
run "$@"
if [ "$status" -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
    echo "wine-run.sh: $(basename "$program") ended with status $status without printing anything:" \
         "taken for a start failure; running it once more" >&2
    run "$@"
fi
exit "$status"
