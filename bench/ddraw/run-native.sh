#!/usr/bin/env bash
# Builds the conversion natively and prints its timings against libyuv and memcpy.
# Usage: bench/ddraw/run-native.sh [BUILD_DIR] [benchmark flags...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build-native-bench}
shift || true
bash "$here/../../tools/setup.sh" g++ libbenchmark-dev libyuv-dev
cmake -S "$here/native" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j8 >/dev/null
"$build/pack_benchmark" "$@"
