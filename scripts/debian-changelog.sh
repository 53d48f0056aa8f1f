#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the Debian package's changelog from NEWS.md: each "## VERSION (YYYY-MM-DD)" section
# becomes one entry, its "- " items the entry's lines, newest first as in NEWS.md.
#
#   scripts/debian-changelog.sh NEWS.md MAINTAINER OUTPUT
set -euo pipefail
news=${1:?usage: debian-changelog.sh NEWS.md MAINTAINER OUTPUT}
maintainer=${2:?usage: debian-changelog.sh NEWS.md MAINTAINER OUTPUT}
out=${3:?usage: debian-changelog.sh NEWS.md MAINTAINER OUTPUT}

entries=0
version="" date="" item=""
flush_item() {
  [ -n "$item" ] || return 0
  printf '%s\n' "$item" | fold -s -w 74 | sed -e 's/[[:space:]]*$//' -e '1s/^/  * /' -e '2,$s/^/    /'
  item=""
}
end_entry() {
  [ -n "$version" ] || return 0
  flush_item
  printf '\n -- %s  %s\n\n' "$maintainer" "$(LC_ALL=C TZ=UTC date -R -d "$date 12:00")"
}
{
  while IFS= read -r line || [ -n "$line" ]; do
    if [[ $line =~ ^##[[:space:]]+([^[:space:]]+)[[:space:]]+\(([0-9]{4}-[0-9]{2}-[0-9]{2})\) ]]; then
      end_entry
      version=${BASH_REMATCH[1]}
      date=${BASH_REMATCH[2]}
      entries=$((entries + 1))
      printf 'velaro (%s) unstable; urgency=medium\n\n' "$version"
    elif [ -n "$version" ] && [[ $line =~ ^-[[:space:]]+(.*) ]]; then
      flush_item
      item=${BASH_REMATCH[1]}
    elif [ -n "$version" ] && [ -n "$item" ] && [[ $line =~ ^[[:space:]]+(.*) ]]; then
      item+=" ${BASH_REMATCH[1]}"
    elif [[ $line =~ ^#[[:space:]] ]] || [[ $line =~ ^##[[:space:]] ]]; then
      end_entry
      version=""
    fi
  done <"$news"
  end_entry
} >"$out.tmp"
if [ "$entries" -eq 0 ]; then
  rm -f "$out.tmp"
  echo "debian-changelog: no '## VERSION (YYYY-MM-DD)' section in $news" >&2
  exit 1
fi
sed -e '$ { /^$/d }' "$out.tmp" >"$out"
rm -f "$out.tmp"
