#!/usr/bin/env bash
# Runs a Windows program under the build tree's own Wine prefix; ctest uses it as the
# cross-compiling emulator. Usage: wine-run.sh PREFIX PROGRAM.exe [ARGS...]
#
# The prefix is created on first use (under a lock, so parallel tests wait for one creation).
# A file PROGRAM.exe.winver beside the program names the Windows version Wine reports to it;
# it is applied once per prefix through Wine's per-executable AppDefaults key. A file
# PROGRAM.exe.globalflag holds the program's GlobalFlag, applied once per prefix likewise.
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
# Makes one registry change once per prefix: a stamp file named after it, then "wine reg add" with
# the remaining arguments.
add_once() {
    local stamp="$prefix/.$1"; shift
    if [ ! -f "$stamp" ]; then
        wine reg add "$@" /f >/dev/null 2>&1
        touch "$stamp"
    fi
}
name=$(basename "$program")
if [ -f "$program.winver" ]; then
    version=$(cat "$program.winver")
    add_once "winver-$name-$version" "HKCU\\Software\\Wine\\AppDefaults\\$name" /v Version /d "$version"
fi
if [ -f "$program.globalflag" ]; then
    flags=$(cat "$program.globalflag")
    add_once "globalflag-$name-$flags" \
        "HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Image File Execution Options\\$name" \
        /v GlobalFlag /t REG_DWORD /d "$flags"
fi
flock -u 9
exec wine "$@"
