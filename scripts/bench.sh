#!/usr/bin/env bash
# Builds the benchmarks in release mode and runs them; extra arguments go to
# the benchmark program (for example --benchmark_filter=parse).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD_DIR="${BUILD_DIR:-build-bench}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSUITE_BUILD_TESTS=OFF -DSUITE_BUILD_BENCH=ON
cmake --build "$BUILD_DIR" -j "$(nproc)" --target xml_bench
"$BUILD_DIR/bench/xml_bench" "$@"
