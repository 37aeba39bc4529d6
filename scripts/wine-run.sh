#!/usr/bin/env bash
# Runs one Windows program under 64-bit Wine in the build tree's prefix; the exit code is the program's.
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
"$(dirname "$0")/wine-prefix.sh" >/dev/null
exec "$WINELOADER" "$@"
