#!/usr/bin/env bash
# Sets everything up, builds the three configurations and runs every test
# (native tests directly, Windows tests under Wine on a virtual display).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

scripts/setup.sh
for preset in native win64 win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

ctest --preset native -j "$jobs"

# The portable core once more under AddressSanitizer and UndefinedBehaviorSanitizer (clang).
# Its test preset leaves out the two tests that walk the test process's own memory: they
# would walk the sanitizer's shadow, terabytes of reserved address space.
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

# Every fuzz target for a short smoke run (scripts/fuzz.sh SECONDS runs them longer).
scripts/fuzz.sh "${FUZZ_SMOKE_SECONDS:-10}"

source scripts/xvfb-env.sh
scripts/wine-prefix.sh
ctest --preset win64
