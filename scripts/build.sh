#!/usr/bin/env bash
# Configures and builds the default preset into build/ (used by run.sh and test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
if [ ! -f build/CMakeCache.txt ]; then
  cmake --preset default >/dev/null
fi
cmake --build build -j"$(nproc)"
