#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Gives every file in git that can carry a comment its SPDX header: the copyright line and the
# licence that .reuse/headers names for its path. Files covered by .reuse/dep5 (sounds, corpora,
# fixtures, JSON) and the licence texts are left alone, and so is a file that already names its
# licence, so running it again changes nothing. Prints each file it changed.
#
#   scripts/spdx-headers.sh           add the missing headers
#   scripts/spdx-headers.sh --check   change nothing; list the files without one, exit 1 if any
#
# Exits 1 when a file can carry no comment and has no .reuse/dep5 entry: give it one there.
set -euo pipefail
# The whole script is read before it runs: it may add a header to this very file.
main() {
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = "--check" ]; then check=1; fi

# Spelled in two halves, so that tools that read licence tags do not take this script's own
# strings for its header.
tag_copyright="SPDX-""FileCopyrightText"
tag_licence="SPDX-""License-Identifier"

copyright=""
patterns=()
licences=()
while IFS=$'\t' read -r kind first second _; do
  case "$kind" in
    copyright) copyright="$first" ;;
    files) patterns+=("$first") licences+=("$second") ;;
  esac
done < <(grep -v '^#' .reuse/headers)
[ -n "$copyright" ] && [ ${#patterns[@]} -gt 0 ] || { echo "spdx-headers: .reuse/headers names no rules" >&2; exit 2; }

# The path patterns of .reuse/dep5 (a Files field may go on over indented lines).
dep5=()
in_files=0
while IFS= read -r line; do
  if [[ $line == Files:* ]]; then
    in_files=1
    read -r -a words <<<"${line#Files:}"
  elif [[ $in_files == 1 && $line == [[:space:]]* && -n ${line// /} ]]; then
    read -r -a words <<<"$line"
  else
    in_files=0
    continue
  fi
  dep5+=("${words[@]}")
done < .reuse/dep5

in_dep5() {
  local pattern
  for pattern in "${dep5[@]}"; do
    # shellcheck disable=SC2053  # the pattern is a glob on purpose
    [[ $1 == $pattern ]] && return 0
  done
  return 1
}

licence_for() {
  local i found=""
  for i in "${!patterns[@]}"; do
    # shellcheck disable=SC2053
    [[ $1 == ${patterns[$i]} ]] && found="${licences[$i]}"
  done
  printf '%s' "$found"
}

# The comment style a file takes: hash, slash, xml or roff; nothing when it cannot carry one.
style_for() {
  local path=$1 name=${1##*/}
  case "$name" in
    *.cpp | *.h) echo slash ;;
    *.sh | *.cmake | CMakeLists.txt | *.txt | *.tsv | *.desktop | .gitignore | .clang-format | *.yml | *.yaml | *.ini | *.py) echo hash ;;
    *.htm | *.html | *.md | *.xml | *.svg) echo xml ;;
    *.[1-8]) echo roff ;;
    *)
      if head -c 2 "$path" | grep -q '^#!'; then echo hash; fi
      ;;
  esac
}

header_for() {
  local style=$1 licence=$2
  case "$style" in
    slash) printf '// %s: %s\n// %s: %s\n\n' "$tag_copyright" "$copyright" "$tag_licence" "$licence" ;;
    hash) printf '# %s: %s\n# %s: %s\n\n' "$tag_copyright" "$copyright" "$tag_licence" "$licence" ;;
    xml) printf '<!--\n%s: %s\n%s: %s\n-->\n' "$tag_copyright" "$copyright" "$tag_licence" "$licence" ;;
    roff) printf '.\\" %s: %s\n.\\" %s: %s\n' "$tag_copyright" "$copyright" "$tag_licence" "$licence" ;;
  esac
}

missing=()
no_comment=()
while IFS= read -r -d '' path; do
  case "$path" in LICENSES/* | .reuse/*) continue ;; esac
  [ -f "$path" ] && [ ! -L "$path" ] || continue
  in_dep5 "$path" && continue
  grep -q "$tag_licence:" "$path" && continue
  style=$(style_for "$path")
  if [ -z "$style" ]; then
    no_comment+=("$path")
    continue
  fi
  missing+=("$path")
  [ $check = 1 ] && continue

  header=$(header_for "$style" "$(licence_for "$path")"; printf x)
  header=${header%x}
  tmp=$(mktemp)
  # A first line that must stay first (a script's #! line, an XML declaration) keeps its place.
  if { [ "$style" = hash ] && head -n 1 "$path" | grep -q '^#!'; } ||
     { [ "$style" = xml ] && head -n 1 "$path" | grep -q '^<?xml'; }; then
    { head -n 1 "$path"; printf '%s' "$header"; tail -n +2 "$path"; } >"$tmp"
  else
    { printf '%s' "$header"; cat "$path"; } >"$tmp"
  fi
  cat "$tmp" >"$path"  # keeps the file's mode
  rm -f "$tmp"
  echo "$path"
done < <(git ls-files -z)

status=0
if [ ${#no_comment[@]} -gt 0 ]; then
  echo "spdx-headers: these files can carry no comment; give them an entry in .reuse/dep5:" >&2
  printf '  %s\n' "${no_comment[@]}" >&2
  status=1
fi
if [ $check = 1 ] && [ ${#missing[@]} -gt 0 ]; then
  echo "spdx-headers: these files have no SPDX header (run scripts/spdx-headers.sh):" >&2
  printf '  %s\n' "${missing[@]}" >&2
  status=1
fi
return $status
}
main "$@"; exit $?
