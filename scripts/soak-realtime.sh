#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A real-time soak of automatic play (sentence page, word page browse, mini word strip) on SDL's
# dummy driver, one hour unless MINUTES is given: scripts/soak-realtime.sh [MINUTES]
# Uses build/ (configure it first, scripts/build.sh or cmake --preset default); plays the course
# of build/app/data when it is built, else the test fixture. Not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-60}"
cmake --build build -j"$(nproc)" --target velaro_soak_realtime velaro-content
if [ ! -d build/app/data ] && [ ! -d build/fixture-app/data ]; then
  (cd build && ctest -R '^content_fixture$' >/dev/null)
fi
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
exec build/tests/reliability/velaro_soak_realtime "$minutes"
