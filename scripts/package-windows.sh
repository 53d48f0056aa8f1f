#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Windows installer, build-windows/velaro-setup-<version>-x64.exe, on Linux: the
# libraries for Windows (scripts/windows-deps.sh, cached), the Linux build for the course content,
# the Windows build, then a program folder with every DLL the program loads, and NSIS.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
prefix="${VELARO_WINDOWS_PREFIX:-$HOME/.cache/velaro-windows}"
export VELARO_WINDOWS_PREFIX="$prefix"
triple=x86_64-w64-mingw32

scripts/build-windows.sh --target velaro velaro_course_content

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)"
stage="$root/build-windows/stage"
program="$stage/program"
rm -rf "$stage"
mkdir -p "$program"

# The program folder the build made, less what a run of it writes there.
(cd build-windows/app && tar cf - --exclude=./Temp --exclude=./Config.ini --exclude='./data/TempDB.dat*' \
    --exclude=./data/WZStrList.dat --exclude=./velaro.lock --exclude='./.velaro-write-test-*' .) |
    (cd "$program" && tar xf -)
mkdir -p "$program/Temp"

# Qt's plugins beside the executable, where Qt looks first.
mkdir -p "$program/platforms" "$program/styles" "$program/imageformats"
cp "$prefix/qt/plugins/platforms/qwindows.dll" "$program/platforms/"
cp "$prefix/qt/plugins/styles/qwindowsvistastyle.dll" "$program/styles/"
cp "$prefix/qt/plugins/imageformats/qico.dll" "$program/imageformats/"

# Every DLL the executable and the plugins load, found in the prefix and the mingw runtime; the
# system's own DLLs are not in those folders and stay out.
runtime="$(dirname "$($triple-g++-posix -print-file-name=libstdc++-6.dll)")"
search=("$prefix/qt/bin" "$prefix/bin" "$runtime" "/usr/$triple/lib")
declare -A seen=()
queue=("$program/velaro.exe" "$program"/platforms/*.dll "$program"/styles/*.dll "$program"/imageformats/*.dll)
while ((${#queue[@]})); do
    file="${queue[0]}"
    queue=("${queue[@]:1}")
    while read -r dll; do
        key="${dll,,}"
        [[ -n "${seen[$key]:-}" ]] && continue
        seen[$key]=1
        for dir in "${search[@]}"; do
            if [[ -f "$dir/$dll" ]]; then
                cp "$dir/$dll" "$program/"
                queue+=("$program/$dll")
                break
            fi
        done
    done < <($triple-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
find "$program" -name '*.exe' -o -name '*.dll' | xargs $triple-strip --strip-unneeded

# The licences: the program's, the course's, and Charis SIL's (in fonts/).
{
    echo "Velaro ${version}"
    echo
    echo "程序（Program）: GNU General Public License v3.0 or later (GPL-3.0-or-later)"
    echo "课程内容（Course content）: Creative Commons Attribution-ShareAlike 4.0 (CC-BY-SA-4.0)"
    echo "Charis SIL 字体（font）: SIL Open Font License 1.1 (fonts/CharisSIL-OFL.txt)"
    echo
    echo "======================================================================"
    cat LICENSES/GPL-3.0-or-later.txt
    echo
    echo "======================================================================"
    cat LICENSES/CC-BY-SA-4.0.txt
} | sed 's/$/\r/' >"$stage/LICENSE.txt"
cp "$stage/LICENSE.txt" "$program/LICENSE.txt"

size_kb="$(du -sk "$program" | cut -f1)"
out="$root/build-windows/velaro-setup-${version}-x64.exe"
sed -e "s|@VERSION@|$version|g" -e "s|@VERSION_QUAD@|${version}.0.0|g" \
    -e "s|@STAGE@|$stage|g" -e "s|@OUTFILE@|$out|g" -e "s|@SIZE_KB@|$size_kb|g" \
    -e "s|@ICON@|$root/build-windows/src/app/velaro.ico|g" \
    packaging/windows/velaro.nsi.in >"$stage/velaro.nsi"
makensis -V2 -INPUTCHARSET UTF8 "$stage/velaro.nsi"
echo "Installer: $out ($(du -h "$out" | cut -f1); program folder $(du -sh "$program" | cut -f1))"
