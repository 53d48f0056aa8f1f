#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The parameter fit side by side with the reference optimizer (fsrs-rs through the npm package
# @open-spaced-repetition/binding) on simulated learners with fixed seeds: each fits the first
# four fifths of a learner's reviews by time; the table gives the held-out log loss and
# RMSE(bins) of the defaults, of both fits and of the learner's true parameters, and both fit
# times. The npm package is installed into the build folder when node and npm are present;
# without them only our side is printed. Not part of the test suite.
#
#   bench/fit_compare.sh [build-folder]     (default: build; build the fit_compare target first)
#   FIT_ORDERS=<n>                          also our figures over n other orders of the batches
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
tool="$build/tools/fit_compare"
work="$build/fit-compare"
[ -x "$tool" ] || { echo "build the fit_compare target first" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
"$tool" export "$work"
if command -v node >/dev/null && command -v npm >/dev/null; then
  ref="$build/fsrs-reference"
  mkdir -p "$ref"
  if [ ! -d "$ref/node_modules/@open-spaced-repetition/binding" ]; then
    (cd "$ref" && npm install --no-audit --no-fund --silent @open-spaced-repetition/binding >/dev/null)
  fi
  cat >"$ref/fit.cjs" <<'JS'
const fs = require("fs");
const { computeParameters, FSRSBindingItem, FSRSBindingReview } =
  require("@open-spaced-repetition/binding");
(async () => {
  for (const file of process.argv.slice(2)) {
    const data = JSON.parse(fs.readFileSync(file, "utf8"));
    const reviews = data.reviews.map(([r, t]) => new FSRSBindingReview(r, t));
    const items = data.items.map(([start, length]) =>
      new FSRSBindingItem(reviews.slice(start, start + length)));
    const t0 = process.hrtime.bigint();
    const parameters = await computeParameters(items, { enableShortTerm: true });
    const seconds = Number(process.hrtime.bigint() - t0) / 1e9;
    fs.writeFileSync(file.replace(".items.json", ".reference.json"),
                     JSON.stringify({ parameters, seconds }));
    console.log(`${file}: reference fit in ${seconds.toFixed(2)} s`);
  }
})();
JS
  (cd "$ref" && node fit.cjs "$work"/*.items.json)
else
  echo "node and npm not found: the reference column stays empty" >&2
fi
"$tool" report "$work"
