#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Measures the content build on the real course: a full build from scratch (empty synthesis
# cache), a rebuild with nothing changed, and a rebuild after one changed word. Works on copies
# in a temporary folder; the repository and build/app are left alone.
#
# Usage: scripts/content-bench.sh [BUILD_DIR] [JOBS]   (defaults: build, 2)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
jobs="${2:-2}"
tool="$build/tools/velaro-content"
if [ ! -x "$tool" ]; then
  echo "content-bench: $tool is missing; build it first: cmake --build $build --target velaro-content" >&2
  exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$root/content" "$work/src"

# Runs one build; prints "<label>: <wall> s wall, <cpu> s CPU" and the build's own summary.
measure() {
  local label="$1"
  local times="$work/times"
  local log="$work/log"
  local TIMEFORMAT='%R %U %S'
  if ! { time "$tool" build "$work/src" "$work/app" --cache "$work/cache" --jobs "$jobs" >"$log" 2>&1; } 2>"$times"; then
    cat "$log" >&2
    echo "content-bench: the build failed" >&2
    exit 1
  fi
  read -r wall user sys <"$times"
  printf '%-28s %7.1f s wall  %7.1f s CPU   (%s)\n' "$label:" "$wall" "$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" \
    "$(grep '^sounds:' "$log" | sed 's/; [0-9.]* s$//')"
}

echo "content-bench: $(nproc) cores, $jobs synthesis workers, load $(cut -d' ' -f1-3 /proc/loadavg)"
measure "full build (empty cache)"
measure "rebuild, nothing changed"

# Change the first word of the first word table found (append a letter: a new word to synthesise).
words="$(find "$work/src/lessons" -name words.tsv | sort | head -n1)"
line="$(grep -n -v -e '^#' -e '^[[:space:]]*$' "$words" | sed -n 2p | cut -d: -f1)"
awk -F'\t' -v OFS='\t' -v n="$line" 'NR == n { $2 = $2 "s" } { print }' "$words" >"$work/words.tsv"
mv "$work/words.tsv" "$words"
measure "rebuild, one word changed"
