#!/usr/bin/env bash
# Runs a Windows program under the build tree's own Wine prefix; ctest uses it as the
# cross-compiling emulator. Usage: wine-run.sh PREFIX PROGRAM.exe [ARGS...]
#
# The prefix is created on first use (under a lock, so parallel tests wait for one creation).
# A file PROGRAM.exe.winver beside the program names the Windows version Wine reports to it;
# it is applied once per prefix through Wine's per-executable AppDefaults key. A file
# PROGRAM.exe.globalflag holds the program's GlobalFlag, applied once per prefix likewise, and a file
# PROGRAM.exe.shadermodel the highest shader model Wine's Direct3D offers the program (4 gives it a
# device of feature level 10_1).
#
# Now and then (a few runs in a hundred here) Wine fails to start a program at all: it ends with a
# failure status and prints nothing. Such a run is repeated once, saying so on standard error. A
# program that printed anything has run, and its status stands. Its output passes through as it comes
# (standard output and standard error each to its own stream) and is kept only to see whether there
# was any.
#
# No step before the program fails without a word: the steps that run Wine are tried once more when
# they fail, and a step that fails for good ends the run with a line that names it.
set -eEuo pipefail
prefix=$(realpath -m "$1"); shift
program=$1
name=$(basename "$program")
trap 'echo "wine-run.sh: $name: set-up step failed with status $?: $BASH_COMMAND" >&2' ERR
# Wine's crash debugger stays off whatever else is overridden: it would wait for ever with the crashed
# program's output pipes open. A crash then ends the program at once with its "Unhandled" line.
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=};winedbg.exe=d"

mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
# Runs a step that uses Wine, quietly, and once more when it fails; when the second try fails too,
# ends the run with a line that names the step and what it printed.
retried() {
    local output status
    for _ in 1 2; do
        status=0
        output=$("$@" 2>&1) || status=$?
        if [ "$status" -eq 0 ]; then
            return 0
        fi
    done
    echo "wine-run.sh: $name: set-up step failed twice with status $status: $*${output:+: ${output//$'\r'/}}" >&2
    exit 1
}
if [ ! -f "$prefix/.ready" ]; then
    retried wineboot -i
    touch "$prefix/.ready"
fi
# Makes one registry change once per prefix: a stamp file named after it, then "wine reg add" with
# the remaining arguments.
add_once() {
    local stamp="$prefix/.$1"; shift
    if [ ! -f "$stamp" ]; then
        retried wine reg add "$@" /f
        touch "$stamp"
    fi
}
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
if [ -f "$program.shadermodel" ]; then
    model=$(cat "$program.shadermodel")
    for stage in VS PS GS HS DS CS; do
        add_once "shadermodel-$name-$stage-$model" "HKCU\\Software\\Wine\\AppDefaults\\$name\\Direct3D" \
            /v "MaxShaderModel$stage" /t REG_DWORD /d "$model"
    done
fi
flock -u 9
exec 9>&-
trap - ERR

out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
run() {
    status=0
    { wine "$@" 2>&1 1>&3 | tee "$err" >&2; } 3>&1 | tee "$out" || status=$?
}
run "$@"
if [ "$status" -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
    echo "wine-run.sh: $name ended with status $status without printing anything:" \
         "taken for a start failure; running it once more" >&2
    run "$@"
fi
exit "$status"
