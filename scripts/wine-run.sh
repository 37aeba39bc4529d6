#!/usr/bin/env bash
# Runs one Windows program under the build's Wine (64- or 32-bit) in the build tree's prefix; the exit code is the program's.
set -uo pipefail
# shellcheck source=scripts/wine-env.sh
source "$(dirname "$0")/wine-env.sh"
"$(dirname "$0")/wine-prefix.sh" >/dev/null
exec "$WINELOADER" "$@"
