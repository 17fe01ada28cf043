#!/usr/bin/env bash
# Builds everything and runs the demo host under Wine on a headless display, once for each renderer
# path (Direct3D 11 as Windows 10, DirectDraw as Windows 7). Screenshots go to DEMO_DIR, by default
# BUILD_DIR/demo/, which also holds the demo's Wine prefix.
# Extra arguments go to the demo (for example --y4m FILE, --frames N, --rect L,T,R,B).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export BUILD_DIR=${BUILD_DIR:-$root/build}
demo_dir=${DEMO_DIR:-$BUILD_DIR/demo}
"$root/tools/build.sh"
mkdir -p "$demo_dir"
demo_dir=$(cd "$demo_dir" && pwd)
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    set -euo pipefail
    build=$1 demo_dir=$2; shift 2
    # A prefix of its own: stopping its server never ends that of a test run.
    export WINEPREFIX=$demo_dir/wineprefix WINEDEBUG=-all
    # Made quietly before winepath runs in it.
    "$(dirname "$0")/wine-server-up.sh" "$WINEPREFIX"
    status=0
    for path in d3d11 ddraw; do
        echo "== $path"
        "$0" "$WINEPREFIX" "$build/bin/norvak_demo_$path.exe" --callback \
            --shot "$(winepath -w "$demo_dir/$path.bmp")" "$@" || status=1
    done
    wineserver -k || true
    exit $status
' "$root/tools/wine-run.sh" "$BUILD_DIR" "$demo_dir" "$@"
echo "screenshots: $demo_dir/d3d11.bmp $demo_dir/ddraw.bmp"
