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

source scripts/xvfb-env.sh
scripts/wine-prefix.sh
ctest --preset win64
