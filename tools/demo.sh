#!/usr/bin/env bash
# Builds everything and runs the demo host under Wine on a headless display, once for each renderer
# path (Direct3D 11 as Windows 10, DirectDraw as Windows 7). Screenshots go to BUILD_DIR/demo/.
# Extra arguments go to the demo (for example --y4m FILE, --frames N, --rect L,T,R,B).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build}
"$root/tools/build.sh"
mkdir -p "$BUILD_DIR/demo"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    set -euo pipefail
    build=$1; shift
    # A prefix of its own: stopping its server never ends that of a test run.
    export WINEPREFIX=$build/demo/wineprefix WINEDEBUG=-all
    # Made quietly before winepath runs in it.
    "$(dirname "$0")/wine-server-up.sh" "$WINEPREFIX"
    status=0
    for path in d3d11 ddraw; do
        echo "== $path"
        "$0" "$WINEPREFIX" "$build/bin/norvak_demo_$path.exe" --callback \
            --shot "$(winepath -w "$build/demo/$path.bmp")" "$@" || status=1
    done
    wineserver -k || true
    exit $status
' "$root/tools/wine-run.sh" "$BUILD_DIR" "$@"
echo "screenshots: $BUILD_DIR/demo/d3d11.bmp $BUILD_DIR/demo/ddraw.bmp"
