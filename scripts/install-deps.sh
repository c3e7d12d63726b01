#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the programs need.
# Idempotent and quiet when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6svg6 qt6-image-formats-plugins
  libgl-dev
  libcurl4-openssl-dev libssl-dev ca-certificates
  zlib1g-dev libminizip-dev libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev libxml2-dev
  clang libclang-rt-14-dev
  xvfb xauth x11-utils imagemagick xdotool
  fonts-dejavu-core fonts-liberation
  poppler-utils desktop-file-utils appstream groff-base file
  python3 unzip
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
