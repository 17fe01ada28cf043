#!/usr/bin/env bash
# Builds the conversion natively and prints its timings against libyuv and memcpy.
# Usage: bench/ddraw/run-native.sh [BUILD_DIR] [benchmark flags...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build-native-bench}
shift || true
packages=(cmake g++ libbenchmark-dev libyuv-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
cmake -S "$here/native" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j8 >/dev/null
"$build/pack_benchmark" "$@"
