#!/usr/bin/env bash
# Installs the dependencies, builds, and starts a program of the suite.
#   scripts/run.sh [cinedex|tagsmith|layoutdesk] [args...]
# Cinedex runs on its own data folder (CINEDEX_DATA, default ~/.local/share/Cinedex-demo),
# filled with the demo catalogue, the sample report templates and the language files the first time. Without a display the program
# runs under Xvfb, a screenshot of the screen is saved and its path printed.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$PWD"

PROGRAM=cinedex
case "${1:-}" in
  cinedex|tagsmith|layoutdesk) PROGRAM="$1"; shift ;;
esac

if [ "$PROGRAM" != cinedex ] && [ ! -f "$PROGRAM/main.cpp" ]; then
  echo "$PROGRAM is not part of this build yet." >&2
  exit 2
fi

bash scripts/install-deps.sh

BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
case "$PROGRAM" in
  cinedex) TARGET=Cinedex; EXE="$BUILD_DIR/cinedex/Cinedex" ;;
  tagsmith) TARGET=Tagsmith; EXE="$BUILD_DIR/tagsmith/Tagsmith" ;;
  layoutdesk) TARGET=Layoutdesk; EXE="$BUILD_DIR/layoutdesk/Layoutdesk" ;;
esac
cmake --build "$BUILD_DIR" -j "$(nproc)" --target "$TARGET"

ARGS=("$@")
if [ "$PROGRAM" = cinedex ]; then
  DATA="${CINEDEX_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/Cinedex-demo}"
  if [ ! -e "$DATA/Cinedex.xml" ]; then
    mkdir -p "$DATA"
    cp -r "$ROOT/data/demo/Cinedex.xml" "$ROOT/data/demo/JPGs" "$DATA/"
    echo "Demo catalogue copied to $DATA"
  fi
  for WORDS in "$ROOT"/data/words/*; do
    [ -e "$DATA/$(basename "$WORDS")" ] || cp "$WORDS" "$DATA/"
  done
  if [ ! -e "$DATA/Reports" ]; then
    mkdir -p "$DATA"
    cp -r "$ROOT/data/Reports" "$DATA/"
    echo "Sample report templates copied to $DATA/Reports"
  fi
  if [ ! -e "$DATA/Langs" ]; then
    mkdir -p "$DATA"
    cp -r "$ROOT/data/Langs" "$DATA/"
    echo "Language files copied to $DATA/Langs"
  fi
  ARGS=(--data-dir "$DATA" "${ARGS[@]}")
fi

if [ -n "${DISPLAY:-}" ]; then
  exec "$EXE" "${ARGS[@]}"
fi

# No display: run under Xvfb, take a screenshot once the window is up.
N=$(( 90 + RANDOM % 100 ))
while [ -e "/tmp/.X${N}-lock" ] || [ -e "/tmp/.X11-unix/X${N}" ]; do N=$(( N + 1 )); done
DISP=":$N"
Xvfb "$DISP" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${N}" ] && break; sleep 0.1; done
export DISPLAY="$DISP"
"$EXE" "${ARGS[@]}" &
APP_PID=$!
sleep "${SCREENSHOT_DELAY:-4}"
SHOT="${SCREENSHOT:-/tmp/${PROGRAM}-screenshot.png}"
import -window root "$SHOT"
echo "Screenshot of $PROGRAM saved to $SHOT"
if [ -n "${KEEP_RUNNING:-}" ]; then
  echo "Running on display $DISP; press Ctrl+C to stop."
  wait "$APP_PID" || true
else
  kill "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
fi
