#!/usr/bin/env bash
# Hot keys end to end: a key bound in one run of the helper runs its command in the next,
# typed as real input while 窗口_主 is in front, and is left to the window in front otherwise.
# The helper is the test build with the --show switch.
#   run-hot-keys.sh <settings file written by e2e/CMakeLists.txt>
set -uo pipefail
source "$1"
root=$(cd "$(dirname "$0")/.." && pwd)
shots=$E2E_BUILD_DIR/e2e/hot-key-screens
rm -rf "$shots"
mkdir -p "$shots"
export LANCHE_BUILD_DIR=$E2E_BUILD_DIR
source "$root/scripts/xvfb-env.sh"
"$root/scripts/wine-prefix.sh" >/dev/null
source "$root/scripts/wine-env.sh"
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winebrowser.exe=d"
[ -f "$E2E_STARTUP_HELPER" ] || { echo "hot-keys: no test helper at $E2E_STARTUP_HELPER"; exit 2; }
helper=${E2E_STARTUP_HELPER//\//\\}
coproc DRIVER { exec "$WINELOADER" "$E2E_DRIVER" --hot-keys "--helper=Z:$helper" --screenshots 2>&1; }
pid=$DRIVER_PID
exec {to_driver}>&"${DRIVER[1]}" {from_driver}<&"${DRIVER[0]}"
while IFS= read -r -t 120 line <&"$from_driver"; do
  line=${line%$'\r'}
  echo "$line"
  if [[ $line == SHOT\ * ]]; then
    import -window root "$shots/${line#SHOT }.png" 2>/dev/null || echo "hot-keys: screenshot ${line#SHOT } failed"
    echo ok >&"$to_driver"
  fi
done
exec {to_driver}>&- {from_driver}<&-
wait "$pid"
