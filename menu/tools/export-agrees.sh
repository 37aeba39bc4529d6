#!/usr/bin/env bash
# Checks that menu_export reads the same rows back from the real Win32 menus as it writes
# from the data, for both windows. Usage: export-agrees.sh <menu_export.exe> [native menu_export]
# With a native build's tool as well, its rows must agree too.
set -uo pipefail
exe=$1
native=${2:-}
run="$(dirname "$0")/../../scripts/wine-run.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
for window in main scanner; do
  "$run" "$exe" --window "$window" --from-hmenu >"$tmp/hmenu" || { echo "from-hmenu failed ($window)"; exit 1; }
  "$run" "$exe" --window "$window" >"$tmp/data" || { echo "data export failed ($window)"; exit 1; }
  [ -s "$tmp/data" ] || { echo "empty export ($window)"; exit 1; }
  if ! cmp -s "$tmp/hmenu" "$tmp/data"; then
    echo "menu $window: Win32 menus differ from the data"; diff "$tmp/data" "$tmp/hmenu" | head -20; status=1
  fi
  if [ -n "$native" ]; then
    "$native" --window "$window" >"$tmp/native"
    cmp -s "$tmp/native" "$tmp/hmenu" || { echo "menu $window: native export differs"; status=1; }
  fi
  echo "menu $window: $(wc -l <"$tmp/hmenu") rows"
done
exit $status
