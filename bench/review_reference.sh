#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The memory model side by side with the reference implementations of FSRS-6: fsrs-rs (the
# optimizer Anki uses, through its npm binding) and ts-fsrs, on 2,000 random review histories.
# Prints a table and exits 1 when a history disagrees. Needs node and npm: the two packages are
# installed into the build folder (never part of the tests). Build tools/review_reference first.
#
#   bench/review_reference.sh [build-folder] [histories]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
histories="${2:-2000}"
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  echo "review_reference: node and npm are needed; skipped"
  exit 0
fi
program="$build/tools/review_reference"
if [ ! -x "$program" ]; then
  echo "review_reference: build the target review_reference first ($program)" >&2
  exit 2
fi
folder="$build/fsrs-reference"
mkdir -p "$folder"
if [ ! -d "$folder/node_modules/ts-fsrs" ] || [ ! -d "$folder/node_modules/@open-spaced-repetition/binding" ]; then
  (cd "$folder" && { [ -f package.json ] || npm init -y >/dev/null; } &&
     npm install --no-audit --no-fund @open-spaced-repetition/binding ts-fsrs >/dev/null)
fi
echo "fsrs-rs binding $(node -p "require('$folder/node_modules/@open-spaced-repetition/binding/package.json').version"), ts-fsrs $(node -p "require('$folder/node_modules/ts-fsrs/package.json').version")"
cd "$folder" && node "$here/review_reference.mjs" "$program" "$histories"
