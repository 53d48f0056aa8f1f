#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the sanitizer preset (AddressSanitizer + UndefinedBehaviorSanitizer) into build-asan/ and
# runs the whole suite there. The course content is not synthesised a second time: the databases
# are the same bytes in both builds, so they and the sound cache are taken from build/ (run
# scripts/test.sh first). Exits with the suite's status.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
if [ ! -f build-asan/CMakeCache.txt ]; then
  launcher=()
  if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake --preset asan "${launcher[@]}" >/dev/null
fi
cmake --build build-asan -j"$(nproc)"

if [ -d build/app/data ]; then
  mkdir -p build-asan/app
  # Everything of the program folder but the executable, which is the sanitized one.
  for entry in build/app/*; do
    [ "$(basename "$entry")" = velaro ] && continue
    rm -rf "build-asan/app/$(basename "$entry")"
    cp -a "$entry" build-asan/app/
  done
fi
if [ -d build/content-cache ]; then
  mkdir -p build-asan/content-cache
  cp -a build/content-cache/. build-asan/content-cache/
fi

export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
# Leaks are reported, not only errors; a report fails the test that caused it.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd build-asan
ctest --output-on-failure -j"$(nproc)" "$@"
