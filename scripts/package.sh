#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package velaro_<version>_amd64.deb into build/ (the program, its course
# content, the desktop entry, icons and AppStream data), then lists what it holds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake --preset default >/dev/null
fi
# The package carries the course content; a build configured without it cannot make one.
if grep -q '^VELARO_BUILD_CONTENT:BOOL=OFF' build/CMakeCache.txt; then
  echo "package: build/ is configured with VELARO_BUILD_CONTENT=OFF; the package needs the course content" >&2
  exit 1
fi
cmake --build build -j"$(nproc)" --target velaro velaro_course_content velaro_icons velaro_docs
(cd build && cpack -G DEB)
deb="$(ls -t build/velaro_*_amd64.deb | head -n1)"
dpkg-deb -I "$deb"
echo "package: $deb"
echo "Install it with: sudo apt-get install ./$deb"
