#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that building, running and testing Velaro need.
# Idempotent: prints nothing and installs nothing when everything is already there.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools
  libsqlcipher-dev sqlcipher
  libsdl2-dev libmpg123-dev libsoundtouch-dev libmp3lame-dev libkissfft-dev
  nettle-dev
  libespeak-ng-dev espeak-ng-data espeak-ng
  fonts-noto-cjk fonts-dejavu-core fonts-sil-charis
  libbenchmark-dev
  hunspell hunspell-pt-pt
  xvfb xauth
  x11-utils xdotool mpg123 python3
  desktop-file-utils appstream librsvg2-bin dpkg-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
