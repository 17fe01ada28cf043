#!/usr/bin/env bash
# Norvak.dll must load on a clean Windows: it may import from system DLLs only, and it exports
# exactly the five functions with their ordinals.
set -euo pipefail
dll=$1
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
system='^(kernel32|user32|gdi32|advapi32|msvcrt|ntdll|d3d11|dxgi|ddraw|winmm|ole32|shell32)\.dll$'
status=0
while read -r name; do
    if ! grep -qiE "$system" <<<"$name"; then
        echo "not a system DLL: $name"
        status=1
    fi
done < <("$objdump" -p "$dll" | sed -n 's/^\s*DLL Name: //p')
exports=$("$objdump" -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' | grep -oE '\[ *[0-9]+\] \w+' |
          sed -E 's/\[ *([0-9]+)\] /\1 /' | sort)
expected=$'0 IWinDrawOpen\n1 IWinDrawRender\n2 IWinDrawClose\n3 IWinSetRenderCallback\n4 IWinDrawRenderEx'
if [ "$exports" != "$(sort <<<"$expected")" ]; then
    echo "exports differ:"
    echo "$exports"
    status=1
fi
[ $status -eq 0 ] && echo "imports and exports of $dll are as a host needs"
exit $status
