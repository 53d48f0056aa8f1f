#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer end to end under Wine, as a Chinese learner meets it: a fresh Wine prefix whose
# user has a Chinese name (Wine names the profile folder after $USER), a silent install, the
# installed program started in Xvfb until its main window shows and its per-user data folder is
# made under that user's AppData. Then the learner's clicks (xdotool): 单词初记 on the home page,
# a click on the first word, whose sound must come out of SDL's disk driver with the length of
# the course's recording; 单词复习 in the navigation bar, and with its drill open the session
# ends as a logoff does (wineboot --end-session): the program ends without the quit question and
# the drill is saved (Config.ini, the progress database). Last, the silent uninstall, which
# removes the program and keeps the data.
# Usage: scripts/smoke-windows.sh [installer.exe] (default: the one in build-windows/).
# SCREENSHOT=file.png keeps a picture of the screen with the drill open.
set -euo pipefail
cd "$(dirname "$0")/.."
for tool in wine wineboot wineserver xvfb-run xwininfo xdotool mpg123 python3 sqlcipher; do
    command -v "$tool" >/dev/null ||
        { echo "smoke test: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done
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
# The word the test plays and the length of its sound, from the installed course and the
# recording the content build stored for it (the synthesis cache or content/audio/).
word="olá"
first() { awk 'NR == 1 { print }'; } # the first line, reading all (no broken pipe)
code="$(build/tools/velaro-content dump "$program" DanCi |
    sed -n "s/.*\"DanCi\":\"$word\".*\"SoundCode\":\"\([A-Z0-9_]*\)\".*/\1/p" | first)"
sha1="$(build/tools/velaro-content dump "$program" Word01 |
    sed -n "s/.*\"sha1\":\"\([0-9a-f]*\)\".*\"SoundCode\":\"$code\".*/\1/p" | first)"
[[ -n "$code" && -n "$sha1" ]] || fail "the installed course has no sound for $word"
cache="$(sed -n 's/^VELARO_SYNTH_CACHE:PATH=//p' build-windows/CMakeCache.txt)"
recordings=()
for d in "$cache" content/audio; do if [[ -d "$d" ]]; then recordings+=("$d"); fi; done
((${#recordings[@]})) || fail "no recordings of the course: neither $cache nor content/audio"
recording="$(find "${recordings[@]}" -name '*.mp3' -exec sha1sum {} + |
    awk -v s="$sha1" '$1 == s { print $2 }' | first)"
[[ -n "$recording" ]] || fail "the recording of $word ($code) is neither in $cache nor in content/audio"

export SMOKE_LOG="$(mktemp)" SMOKE_SOUND="$WINEPREFIX/drive_c/users/Public/velaro-sound.raw"
export SMOKE_EXPECTED
# Decoded as the player hears it: 44.1 kHz, one channel (course sounds are kept at 22.05 kHz).
SMOKE_EXPECTED="$(mpg123 -q -e f32 -r 44100 -m -s "$recording" 2>/dev/null | scripts/sound-span.py - 1)"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='C:\users\Public\velaro-sound.raw'
# The program's part, inside the X server; it writes what it saw to $SMOKE_LOG.
drive() {
    set -uo pipefail
    say() { echo "$*" >>"$SMOKE_LOG"; }
    running() {
        local state
        state="$(ps -o stat= -p "$1" 2>/dev/null)"
        [[ -n "$state" && "$state" != Z* ]]
    }
    # In a subshell of its own, which ends when the program does (also when the end of the
    # session kills it, as Windows does once the program has answered).
    (wine "C:\\Program Files\\Velaro\\velaro.exe" >/dev/null 2>&1 || true) 2>/dev/null &
    local program_pid=$! geometry=""
    # The main window: the program's window of full size with its caption (the splash is
    # smaller and has none), as "WxH+X+Y".
    main_window() {
        xwininfo -root -tree 2>/dev/null | grep -F 'Velaro「修订版」' |
            grep -Eo '"velaro.exe"\)  (9[0-9]{2}|1[0-9]{3})x[6-9][0-9]{2}\+[0-9]+\+[0-9]+' |
            sed 's/.*  //' | head -n 1
    }
    for _ in $(seq 1 120); do
        geometry="$(main_window)"
        [[ -n "$geometry" ]] && break
        sleep 1
    done
    [[ -n "$geometry" ]] || { say "FAIL the installed program showed no main window"; return 1; }
    say "main window: $geometry"
    # A click at a place in the main window, wherever it is now (its fixed layout: the home
    # page's buttons, the navigation bar, the first row of the word list).
    click() {
        local at x y
        at="$(main_window)"
        x="$(sed -E 's/.*\+([0-9]+)\+([0-9]+)$/\1/' <<<"$at")"
        y="$(sed -E 's/.*\+([0-9]+)\+([0-9]+)$/\2/' <<<"$at")"
        xdotool mousemove $((x + $1)) $((y + $2)) click 1
    }
    sleep 2
    click 209 203 # 单词初记
    # A click on the word shown hears it again; until the page has loaded, the click falls on
    # an empty part of the home page.
    local span=""
    for _ in $(seq 1 30); do
        sleep 1
        click 161 337 # the first word
        sleep 1
        span="$(scripts/sound-span.py "$SMOKE_SOUND" 2)"
        [[ "$span" != "silence" ]] && break
    done
    sleep 2 # the whole word
    span="$(scripts/sound-span.py "$SMOKE_SOUND" 2)"
    say "sound: $(stat -c %s "$SMOKE_SOUND") bytes, word $span s"

    click 908 217 # 单词复习
    local config="$SMOKE_DATA/Config.ini"
    for _ in $(seq 1 60); do
        grep -q '^\[WordFX\]' "$config" 2>/dev/null && break
        sleep 0.5
    done
    grep -q '^\[WordFX\]' "$config" 2>/dev/null || { say "FAIL the review drill did not open"; return 1; }
    sleep 2 # the page loads its lesson on a timer of its own
    if [[ -n "${SCREENSHOT:-}" ]]; then import -window root "$SCREENSHOT" || true; fi

    # The end of the session as a logoff does it; a question box would hold it up.
    wineboot --end-session >/dev/null 2>&1 &
    local end_pid=$! ended="" asked=""
    local deadline=$((SECONDS + 30))
    while ((SECONDS < deadline)); do
        if xwininfo -root -tree 2>/dev/null | grep -q '"提示": ("velaro.exe"'; then
            say "FAIL the program asked a question when the session ended"
            asked=yes
            break
        fi
        if ! running "$program_pid"; then
            ended=yes
            break
        fi
        sleep 0.1
    done
    if [[ -n "$ended" ]]; then
        wait "$end_pid" || say "FAIL wineboot --end-session ended with an error"
        say "ended with the session"
    else
        # wineboot waits for an answer that nobody gives.
        [[ -n "$asked" ]] || say "FAIL the program was still running 30 s after the session ended"
        wineserver -k
        wait "$end_pid"
    fi
    wineserver -k
}
export SMOKE_DATA="$data"
xvfb-run -a -s "-screen 0 1280x900x24" bash -c "$(declare -f drive); drive" || true
wineserver -w
cat "$SMOKE_LOG"
if grep -q '^FAIL' "$SMOKE_LOG"; then fail "$(grep -m1 '^FAIL' "$SMOKE_LOG" | cut -c6-)"; fi
grep -q '^ended with the session' "$SMOKE_LOG" || fail "the program's run broke off"

# The word's sound: the disk driver's file holds it, as long as the recording's.
played="$(sed -n 's/^sound: .* word \([0-9.]*\) s$/\1/p' "$SMOKE_LOG")"
[[ -n "$played" ]] || fail "no sound came out when the word was clicked (SDL's disk driver)"
awk -v p="$played" -v e="$SMOKE_EXPECTED" 'BEGIN { exit !(p > e * 0.9 - 0.02 && p < e * 1.1 + 0.02) }' ||
    fail "the word sounded for $played s, its recording for $SMOKE_EXPECTED s"
echo "word $word: $played s played, recording $SMOKE_EXPECTED s"
rm -f "$SMOKE_LOG" "$SMOKE_SOUND"

[[ -d "$data" ]] || fail "no per-user data folder $data"
[[ -d "$data/Temp" && -d "$data/data" ]] || fail "the per-user data folder has no Temp and data"
[[ ! -e "$program/Config.ini" ]] || fail "the installed program wrote into its own folder"
echo "learner's data: C:\\users\\$USER\\AppData\\Roaming\\Ortavo\\Velaro"

# The drill, saved as a confirmed close saves it.
config_key() { awk -F= -v s="[$1]" -v k="$2" '$0 == s { in_s = 1; next } /^\[/ { in_s = 0 }
    in_s && $1 == k { print $2 }' "$data/Config.ini" | tr -d '\r'; }
[[ "$(config_key WordFX FinishProgress)" == 1 ]] || fail "the drill's progress was not saved (FinishProgress)"
[[ "$(config_key System MyFormState)" == 0 ]] || fail "the window state was not saved"
left="$(config_key WordFX ResidualRecordCount)"
[[ "$left" =~ ^[1-9][0-9]*$ ]] || fail "no words left recorded (ResidualRecordCount=$left)"
saved="$(sqlcipher "$data/data/TempDB.dat" 'select count(*) from UnFinishedWord2;' 2>&1)"
[[ "$saved" == "$left" ]] || fail "the progress database holds $saved words, Config.ini says $left"
echo "session end: the review drill saved, $left words left"

wine "C:\\Program Files\\Velaro\\uninstall.exe" /S >/dev/null 2>&1 || fail "the uninstaller ended with an error"
wineserver -w
for i in $(seq 1 30); do [[ -e "$program/velaro.exe" ]] || break; sleep 1; done
[[ ! -e "$program/velaro.exe" ]] || fail "the uninstaller left the program"
[[ -d "$data/data" ]] || fail "the uninstaller removed the learner's data"
grep -q 'Uninstall\\\\Velaro' "$WINEPREFIX/system.reg" && fail "the uninstaller left the programs-list entry"
echo "smoke test passed: installed, started, uninstalled; the learner's data kept"
