#!/usr/bin/env bash
# Builds the programs in release mode and makes the Debian package of the
# suite; prints the package's path (install it with sudo apt install PATH).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

BUILD_DIR="${BUILD_DIR:-build-package}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSUITE_BUILD_TESTS=OFF -DSUITE_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" >&2
package="$(cd "$BUILD_DIR" && cpack -G DEB | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p')"
if [ -z "$package" ] || [ ! -f "$package" ]; then
  echo "package.sh: cpack made no package" >&2
  exit 1
fi
echo "$package"
