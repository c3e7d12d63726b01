#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs every benchmark program;
# extra arguments go to each program (for example --benchmark_filter=parse).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD_DIR="${BUILD_DIR:-build-bench}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSUITE_BUILD_TESTS=OFF -DSUITE_BUILD_BENCH=ON
cmake --build "$BUILD_DIR" -j "$(nproc)" --target benchmarks

export QT_QPA_PLATFORM=offscreen
status=0
while IFS= read -r program; do
  [ -n "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" "$@" || status=1
done < "$BUILD_DIR/bench/benchmarks.txt"
exit $status
