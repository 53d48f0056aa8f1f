#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A long fuzzing session for developers: every harness of tests/fuzz for MINUTES minutes each
# (default 10). With clang and libFuzzer it builds build-fuzz/ (coverage-guided, AddressSanitizer
# and UndefinedBehaviorSanitizer); otherwise it runs the seeded mutation driver of the default
# build with a new seed each time. Inputs that make a harness fail land in build-fuzz/crashes/
# (or build/tests/fuzz/); fix the fault, then add the input to tests/fuzz/corpus/<target>/.
#   scripts/fuzz-long.sh [MINUTES] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-10}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(settings fieldcipher audiocodec positions sqldialect contentsource)
fi
seconds=$((minutes * 60))
status=0

have_libfuzzer() {
  command -v clang++ >/dev/null || return 1
  local probe
  probe="$(mktemp -d)"
  printf '#include <cstdint>\n#include <cstddef>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' \
    > "$probe/p.cpp"
  clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1
  local ok=$?
  rm -rf "$probe"
  return $ok
}

if have_libfuzzer; then
  if [ ! -f build-fuzz/CMakeCache.txt ]; then
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DVELARO_DIRS="src/core;src/config;src/content;src/audio;tools/content" \
      -DVELARO_BUILD_CONTENT=OFF -DVELARO_BUILD_BENCH=OFF >/dev/null
  fi
  cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
  mkdir -p build-fuzz/crashes
  for t in "${targets[@]}"; do
    # The growing corpus lives in the build folder; the committed seeds are read alongside.
    mkdir -p "build-fuzz/corpus/$t"
    echo "== $t: ${minutes} min (libFuzzer)"
    if ! build-fuzz/tests/fuzz/fuzz_"$t" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/crashes/$t-" "build-fuzz/corpus/$t" "tests/fuzz/corpus/$t"; then
      status=1
    fi
  done
else
  scripts/build.sh
  for t in "${targets[@]}"; do
    seed=$(date +%s)
    echo "== $t: ${minutes} min (mutation driver, seed $seed)"
    # The driver counts inputs, not time: run rounds of a million until the time is up.
    end=$(($(date +%s) + seconds))
    while [ "$(date +%s)" -lt "$end" ]; do
      if ! build/tests/fuzz/fuzz_"$t" --runs 1000000 --seed "$seed" --crash-dir build/tests/fuzz \
          "tests/fuzz/corpus/$t"; then
        status=1
        break
      fi
      seed=$((seed + 1))
    done
  done
fi
exit $status
