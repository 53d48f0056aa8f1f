#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Spell-checks every Portuguese word, sentence, sample word and document example of the course
# content with hunspell's European Portuguese dictionary (pt_PT). Words that are right but unknown
# to the dictionary (names, loan words) go into content/spelling-allow.txt, one per line.
# Prints each unknown word with its file and line; exits 1 when there is any.
#
# Usage: scripts/spellcheck.sh [CONTENT_DIR]   (default: content/ of this repository)
set -euo pipefail

content="${1:-$(cd "$(dirname "$0")/.." && pwd)/content}"
if [ ! -d "$content" ]; then
  echo "spellcheck: no content folder $content" >&2
  exit 2
fi
if ! command -v hunspell >/dev/null; then
  echo "spellcheck: hunspell is not installed (apt-get install hunspell hunspell-pt-pt)" >&2
  exit 2
fi
dictionaries="$(hunspell -D </dev/null 2>&1 || true)"
if [[ "$dictionaries" != *pt_PT* ]]; then
  echo "spellcheck: the pt_PT dictionary is not installed (apt-get install hunspell-pt-pt)" >&2
  exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# 1. Collect the Portuguese text: "file:line<TAB>text" per line to check.
find "$content" -type f \( -name 'words.tsv' -o -name 'texts.tsv' -o -name 'samples.tsv' -o -name 'pairs.tsv' -o -name '*.htm' -o -name '*.html' \) \
  -not -path '*/help/*' | LC_ALL=C sort | perl -CSD -e '
use strict; use warnings;
my %column = ("words.tsv" => "word", "texts.tsv" => "sentence", "samples.tsv" => "word",
              "pairs.tsv" => "word1 word2");
my %entity = (nbsp => " ", amp => "&", lt => "<", gt => ">", quot => "\"", apos => "\x27");
while (my $file = <STDIN>) {
  chomp $file;
  open(my $fh, "<:encoding(UTF-8)", $file) or die "cannot read $file\n";
  my @lines = <$fh>;
  close $fh;
  (my $base = $file) =~ s{.*/}{};
  if ($base =~ /\.html?$/) {
    my $text = join("", @lines);
    while ($text =~ m{<span\s+class\s*=\s*"pt"\s*>(.*?)</span>}gis) {
      my ($inner, $start) = ($1, $-[0]);
      my $line = 1 + (substr($text, 0, $start) =~ tr/\n//);
      $inner =~ s/<[^>]*>/ /g;
      $inner =~ s/&(\w+);/exists $entity{$1} ? $entity{$1} : " "/ge;
      $inner =~ s/\s+/ /g;
      print "$file:$line\t$inner\n";
    }
    next;
  }
  my @want = split(/ /, $column{$base});
  my @index;
  for my $n (0 .. $#lines) {
    my $l = $lines[$n];
    $l =~ s/\r?\n$//;
    next if $l =~ /^\s*(#|$)/;
    my @f = split(/\t/, $l, -1);
    if (!@index) {
      for my $want (@want) {
        push @index, grep { lc($f[$_]) =~ /^\s*\Q$want\E\s*$/ } 0 .. $#f;
      }
      last if !@index;
      next;
    }
    for my $index (@index) {
      my $value = $f[$index] // "";
      $value =~ s/^\s+|\s+$//g;
      # A speaker label ("Ana: ") is checked like the rest of the line.
      print "$file:" . ($n + 1) . "\t$value\n" if $value ne "";
    }
  }
}' > "$work/lines.tsv"

# 2. Ask hunspell about each line (pipe mode; "^" makes every line plain text).
cut -f2- "$work/lines.tsv" | sed 's/^/^/' | hunspell -d pt_PT -a -i utf-8 > "$work/answers.txt"

# 3. Map the answers back to the lines and drop the allowed words.
allow="$content/spelling-allow.txt"
[ -f "$allow" ] || allow=/dev/null
perl -CSD -e '
use strict; use warnings;
my ($linesFile, $answersFile, $allowFile) = @ARGV;
my %allowed;
open(my $a, "<:encoding(UTF-8)", $allowFile) or die;
while (<$a>) { s/#.*//; s/^\s+|\s+$//g; $allowed{$_} = 1 if $_ ne ""; }
open(my $l, "<:encoding(UTF-8)", $linesFile) or die;
my @places = map { (split /\t/)[0] } <$l>;
open(my $h, "<:encoding(UTF-8)", $answersFile) or die;
my $banner = <$h>;
my ($index, $unknown) = (0, 0);
while (my $answer = <$h>) {
  chomp $answer;
  if ($answer eq "") { $index++; next; }
  next unless $answer =~ /^([&#]) (\S+)(?: \d+)? \d+(?:: (.*))?$/;
  my ($word, $suggestions) = ($2, $3);
  next if $allowed{$word} || $allowed{lc $word};
  my $hint = defined $suggestions && $suggestions ne "" ? " (suggestions: $suggestions)" : "";
  printf "%s: unknown word \x27%s\x27%s\n", $places[$index] // "?", $word, $hint;
  $unknown++;
}
my $count = scalar @places;
if ($unknown) {
  print "spelling: $unknown unknown word(s) in $count lines; correct them or add them to spelling-allow.txt\n";
  exit 1;
}
print "spelling: $count lines checked, no unknown words\n";
' "$work/lines.tsv" "$work/answers.txt" "$allow"
