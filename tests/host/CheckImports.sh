#!/usr/bin/env bash
# Norvak.dll must load on a clean Windows: it may import from system DLLs only, and it exports
# exactly the five functions with their ordinals. Each document given after the DLL must name every
# export with the ordinal the DLL gives it, as "NAME (ordinal N)" (the name may stand in backticks).
# Usage: CheckImports.sh Norvak.dll [DOCUMENT...]
set -euo pipefail
dll=$1; shift
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
system='^(kernel32|user32|gdi32|advapi32|msvcrt|ntdll|d3d11|dxgi|ddraw|winmm|ole32|shell32)\.dll$'
status=0
while read -r name; do
    if ! grep -qiE "$system" <<<"$name"; then
        echo "not a system DLL: $name"
        status=1
    fi
done < <("$objdump" -p "$dll" | sed -n 's/^\s*DLL Name: //p')
base=$("$objdump" -p "$dll" | sed -n 's/^Ordinal Base\s*//p')
exports=$("$objdump" -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | grep -oE '\[ *[0-9]+\] \w+' |
          tr -d '[]' | awk -v base="$base" '{ print $1 + base, $2 }' | sort)
expected=$'1 IWinDrawOpen\n2 IWinDrawRender\n3 IWinDrawClose\n4 IWinSetRenderCallback\n5 IWinDrawRenderEx'
if [ "$exports" != "$(sort <<<"$expected")" ]; then
    echo "exports differ:"
    echo "$exports"
    status=1
fi
for document in "$@"; do
    documented=$({ grep -oE '\bIWin\w+`? \(ordinal [0-9]+\)' "$document" || true; } |
                 sed -E 's/^(\w+)`? \(ordinal ([0-9]+)\)$/\2 \1/' | sort -u)
    if [ "$documented" != "$exports" ]; then
        echo "$document names the exports with other ordinals than the DLL:"
        echo "$documented"
        status=1
    fi
done
[ $status -eq 0 ] && echo "imports and exports of $dll are as a host needs and as documented"
exit $status
