#!/usr/bin/env bash
# Builds the libFuzzer target of the XML reader with clang, ASan and UBSan,
# and runs it for the given number of seconds on the seed corpus.
# Usage: scripts/fuzz.sh SECONDS
# A crashing input is kept in shared/xmlstore/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh SECONDS" >&2
  exit 2
fi
run_seconds="$1"

bash scripts/install-deps.sh

BUILD_DIR="${BUILD_DIR:-build-fuzz}"
CC=clang CXX=clang++ cmake -S shared/xmlstore/fuzz -B "$BUILD_DIR" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j "$(nproc)" --target parse_buffer_fuzz

# New inputs go to the build folder; the checked-in seeds stay untouched.
mkdir -p "$BUILD_DIR/corpus" shared/xmlstore/fuzz/crashes
"$BUILD_DIR/parse_buffer_fuzz" \
  -max_total_time="$run_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict=shared/xmlstore/fuzz/xml.dict \
  -artifact_prefix=shared/xmlstore/fuzz/crashes/ \
  "$BUILD_DIR/corpus" shared/xmlstore/tests/data/corpus
