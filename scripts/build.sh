#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Configures and builds the default preset into build/ (used by run.sh and test.sh, which install
# the packages first).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/CMakeCache.txt ]; then
  launcher=()
  # A compiler cache, when the machine has one, makes rebuilds and fresh clones quick.
  if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake --preset default "${launcher[@]}" >/dev/null
fi
cmake --build build -j"$(nproc)"
