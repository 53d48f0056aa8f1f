#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer end to end under Wine, as a Chinese learner meets it: a fresh Wine prefix whose
# user has a Chinese name (Wine names the profile folder after $USER), a silent install, the
# installed program started in Xvfb until its main window shows and its per-user data folder is
# made under that user's AppData, then the silent uninstall, which removes the program and keeps
# the data. Usage: scripts/smoke-windows.sh [installer.exe] (default: the one in build-windows/).
# SCREENSHOT=file.png keeps a picture of the screen with the main window.
set -euo pipefail
cd "$(dirname "$0")/.."
installer="${1:-$(ls -t build-windows/velaro-setup-*-x64.exe | head -n 1)}"
installer="$(realpath "$installer")"
export WINEPREFIX="$PWD/build-windows/wine-smoke"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export USER="李明" LOGNAME="李明"
rm -rf "$WINEPREFIX"
fail() {
    echo "smoke test FAILED: $*" >&2
    wineserver -k 2>/dev/null || true
    exit 1
}

wineboot -i >/dev/null 2>&1 || true
winecfg -v win10 >/dev/null 2>&1 || true
wineserver -w
profile="$WINEPREFIX/drive_c/users/$USER"
[[ -d "$profile" ]] || fail "Wine made no profile folder for $USER"

wine "$installer" /S >/dev/null 2>&1 || fail "the silent install ended with an error"
wineserver -w
program="$WINEPREFIX/drive_c/Program Files/Velaro"
for f in velaro.exe velaro.installed uninstall.exe Qt6Core.dll platforms/qwindows.dll data/VLROData.dat fonts/CharisSIL-Regular.ttf; do
    [[ -f "$program/$f" ]] || fail "the install left no $f"
done
[[ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velaro/Velaro.lnk" ]] ||
    fail "no Start-menu entry"
grep -q 'Uninstall\\\\Velaro' "$WINEPREFIX/system.reg" || fail "Velaro is not in the list of programs"
echo "installed: $(du -sh "$program" | cut -f1) in C:\\Program Files\\Velaro"

data="$profile/AppData/Roaming/Ortavo/Velaro"
display_log="$(mktemp)"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='C:\users\Public\velaro-sound.raw' \
    xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
        wine "C:\\Program Files\\Velaro\\velaro.exe" >/dev/null 2>&1 &
        for i in $(seq 1 120); do
            # The main window: the program'"'"'s window of full size (the splash is smaller).
            if xwininfo -root -tree 2>/dev/null | grep -Eq "\"velaro.exe\"\)  (9[0-9]{2}|1[0-9]{3})x[6-9][0-9]{2}"; then
                sleep 3
                xwininfo -root -tree | grep "\"" >"'"$display_log"'"
                if [[ -n "${SCREENSHOT:-}" ]]; then import -window root "$SCREENSHOT" || true; fi
                break
            fi
            sleep 1
        done
        wineserver -k' || true
wineserver -w
grep -Eq '"velaro.exe"\)  (9[0-9]{2}|1[0-9]{3})x[6-9][0-9]{2}' "$display_log" ||
    fail "the installed program showed no main window"
echo "main window: $(grep -Eo '"velaro.exe"\)  (9[0-9]{2}|1[0-9]{3})x[6-9][0-9]{2}' "$display_log" | head -n 1)"
rm -f "$display_log"
[[ -d "$data" ]] || fail "no per-user data folder $data"
[[ -d "$data/Temp" && -d "$data/data" ]] || fail "the per-user data folder has no Temp and data"
[[ ! -e "$program/Config.ini" ]] || fail "the installed program wrote into its own folder"
echo "learner's data: C:\\users\\$USER\\AppData\\Roaming\\Ortavo\\Velaro"

wine "C:\\Program Files\\Velaro\\uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller ended with an error"
wineserver -w
for i in $(seq 1 30); do [[ -e "$program/velaro.exe" ]] || break; sleep 1; done
[[ ! -e "$program/velaro.exe" ]] || fail "the uninstaller left the program"
[[ -d "$data/data" ]] || fail "the uninstaller removed the learner's data"
grep -q 'Uninstall\\\\Velaro' "$WINEPREFIX/system.reg" && fail "the uninstaller left the programs-list entry"
echo "smoke test passed: installed, started, uninstalled; the learner's data kept"
