#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows executable of the cross build under Wine, the way CTest runs every test of the
# windows preset: the DLLs are found through WINEPATH (the Windows libraries' prefix, its Qt and
# the mingw runtime), Qt runs offscreen and SDL on its dummy driver unless told otherwise. Wine
# passes no variable that begins with QT_ to the program: they go with the WINE prefix. The Wine
# prefix (VELARO_WINEPREFIX, else build-windows/wine beside this build) is made on first use, as
# Windows 10.
set -euo pipefail
prefix="${VELARO_WINDOWS_PREFIX:-$HOME/.cache/velaro-windows}"
here="$(cd "$(dirname "$0")" && pwd)"
export WINEPREFIX="${VELARO_WINEPREFIX:-${WINEPREFIX:-$here/../build-windows/wine}}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
dos() { printf 'Z:%s' "${1//\//\\}"; }
runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
export WINEPATH="$(dos "$prefix/qt/bin");$(dos "$prefix/bin");$(dos "$runtime");$(dos /usr/x86_64-w64-mingw32/lib)"
export WINEQT_QPA_PLATFORM="${WINEQT_QPA_PLATFORM:-${QT_QPA_PLATFORM:-offscreen}}"
export WINEQT_FORCE_STDERR_LOGGING=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
if [[ ! -f "$WINEPREFIX/.velaro-ready" ]]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    # Tests start in parallel: one of them makes the prefix, the others wait for it.
    exec 9>"$WINEPREFIX.lock"
    flock 9
    if [[ ! -f "$WINEPREFIX/.velaro-ready" ]]; then
        wineboot -i >/dev/null 2>&1 || true
        winecfg -v win10 >/dev/null 2>&1 || true
        wineserver -w || true
        touch "$WINEPREFIX/.velaro-ready"
    fi
    flock -u 9
    exec 9>&-
fi
exec wine "$@"
