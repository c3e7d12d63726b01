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
# One processor for the whole run: a program moved between processors runs
# up to half again as slow for a while, which is noise, not the code.
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "$(($(nproc) - 1))"); fi
status=0
while IFS= read -r program; do
  [ -n "$program" ] || continue
  echo "== $(basename "$program")"
  "${pin[@]}" "$program" "$@" || status=1
done < "$BUILD_DIR/bench/benchmarks.txt"
exit $status
