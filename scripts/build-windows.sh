#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build into build-windows/ (used by test-windows.sh and package-windows.sh): the
# libraries for Windows (scripts/windows-deps.sh, cached), the Linux build whose velaro-content
# builds the course, then the windows preset. Arguments go to cmake --build (say, --target velaro).
set -euo pipefail
cd "$(dirname "$0")/.."
export VELARO_WINDOWS_PREFIX="${VELARO_WINDOWS_PREFIX:-$HOME/.cache/velaro-windows}"
scripts/windows-deps.sh
scripts/build.sh >/dev/null
if [ ! -f build-windows/CMakeCache.txt ]; then
    launcher=()
    if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
    cmake --preset windows "${launcher[@]}" >/dev/null
fi
cmake --build build-windows -j"${VELARO_JOBS:-8}" "$@"
