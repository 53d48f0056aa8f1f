#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build and its whole suite under Wine: the libraries for Windows (built once by
# scripts/windows-deps.sh and cached), the Linux build (whose velaro-content builds the course),
# the windows preset, then CTest with Wine as the emulator, offscreen, in a fresh Wine prefix
# (Windows 10) inside Xvfb. Then the installer, installed silently into a fresh prefix whose user
# has a Chinese name (scripts/smoke-windows.sh). Exits with the suite's status.
set -euo pipefail
cd "$(dirname "$0")/.."
export VELARO_WINDOWS_PREFIX="${VELARO_WINDOWS_PREFIX:-$HOME/.cache/velaro-windows}"
scripts/build-windows.sh

export VELARO_WINEPREFIX="$PWD/build-windows/wine"
rm -rf "$VELARO_WINEPREFIX" "$VELARO_WINEPREFIX.lock"
# The suite, inside the X server that its programs on the windows platform draw in.
suite() {
    # The prefix, its server and Wine's own processes (services, explorer) first, kept up for the
    # whole run: started by the first test instead, they would hold that test's output open and
    # CTest would wait for them until the end of the run. In this X server: the explorer holds the
    # desktop that windows are made on (started without a display, no program gets a window).
    cmake/wine-emulator.sh wineboot >/dev/null 2>&1 </dev/null || true
    WINEPREFIX="$VELARO_WINEPREFIX" wineserver -w
    WINEPREFIX="$VELARO_WINEPREFIX" wineserver -p >/dev/null 2>&1 </dev/null
    cmake/wine-emulator.sh wineboot >/dev/null 2>&1 </dev/null || true
    # Wine now and then fails to start a child process ("Process failed to start: Internal
    # error"), most often deep into the kill-during-write suite's hundreds of starts: a suite that
    # fails is run once more, so such a hiccup of the emulator does not stand for a fault; a real
    # fault fails twice.
    local status=0
    (cd build-windows &&
        ctest --output-on-failure -j"${VELARO_JOBS:-8}" --timeout 900 --repeat until-pass:2 "$@") ||
        status=$?
    WINEPREFIX="$VELARO_WINEPREFIX" wineserver -k || true
    return "$status"
}
status=0
xvfb-run -a -s "-screen 0 1280x900x24" bash -c "$(declare -f suite); suite \"\$@\"" bash "$@" ||
    status=$?
((status == 0)) || exit "$status"

# The installer, installed as a learner with a Chinese user name would.
scripts/package-windows.sh
scripts/smoke-windows.sh
