#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the Debian package's copyright file (machine-readable format 1.0) from the same data as
# the licence headers: the rules of .reuse/headers, the entries of .reuse/dep5 and the licence
# texts in LICENSES/. A licence that Debian ships in /usr/share/common-licenses is referred to
# there; any other is given in full.
#
#   scripts/debian-copyright.sh OUTPUT
set -euo pipefail
out=${1:?usage: debian-copyright.sh OUTPUT}
top="$(cd "$(dirname "$0")/.." && pwd)"

# Debian's names for the licence texts it ships.
common_licence() {
  case "$1" in
    GPL-3.0-or-later | GPL-3.0-only) echo GPL-3 ;;
    CC0-1.0) echo CC0-1.0 ;;
    *) ;;
  esac
}

# A text as the value of a field: every line indented by one space, empty lines as " .".
indent() { sed -e 's/[[:space:]]*$//' -e 's/^$/./' -e 's/^/ /'; }

copyright=""
stanzas=""
used=()
while IFS=$'\t' read -r kind first second comment; do
  case "$kind" in
    copyright) copyright="$first" ;;
    files)
      stanzas+="Files: $first"$'\n'"Copyright: @COPYRIGHT@"$'\n'"License: $second"$'\n'
      [ -n "${comment:-}" ] && stanzas+="Comment: $comment"$'\n'
      stanzas+=$'\n'
      used+=("$second")
      ;;
  esac
done < <(grep -v '^#' "$top/.reuse/headers")
stanzas=${stanzas//@COPYRIGHT@/$copyright}

# The header paragraph of dep5 opens the file; its Files paragraphs follow the rules of the
# headers (later paragraphs win, and theirs are the more particular).
header=$(awk 'BEGIN { RS = ""; ORS = "\n\n" } NR == 1' "$top/.reuse/dep5")
files=$(awk 'BEGIN { RS = ""; ORS = "\n\n" } NR > 1' "$top/.reuse/dep5")
while read -r licence; do used+=("$licence"); done < <(sed -n 's/^License: *//p' "$top/.reuse/dep5")

{
  printf '%s\n\n' "$header"
  printf '%s' "$stanzas"
  printf '%s\n\n' "$files"
  printf '%s\n' "${used[@]}" | sort -u | while read -r licence; do
    common=$(common_licence "$licence")
    echo "License: $licence"
    if [ -n "$common" ]; then
      case "$licence" in
        GPL-*)
          indent <<EOF
This program is free software: you can redistribute it and/or modify it under the terms of
the GNU General Public License as published by the Free Software Foundation, either version 3
of the License, or (at your option) any later version.

This program is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY;
without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE. See
the GNU General Public License for more details.

EOF
          ;;
      esac
      echo " On Debian systems, the complete text of this licence can be found in"
      echo " /usr/share/common-licenses/$common."
    else
      indent <"$top/LICENSES/$licence.txt"
    fi
    echo
  done
} | sed -e '$ { /^$/d }' >"$out.tmp"
mv "$out.tmp" "$out"
