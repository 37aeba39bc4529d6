#!/usr/bin/env bash
# Sets everything up, builds the x86_64 Windows helper and runs it under Wine
# (on a virtual display when no display is set).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 -j "$(nproc)" --target helper
source scripts/xvfb-env.sh
scripts/wine-prefix.sh
echo "run: helper on display $DISPLAY"
scripts/wine-run.sh build/win64/app/helper.exe "$@"
