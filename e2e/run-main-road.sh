#!/usr/bin/env bash
# The main road end to end: unpacks the release zip, starts its helper under Wine on a
# virtual display and lets e2e_driver walk it as a player would, taking a screenshot of
# the screen at each stage into <build>/e2e/screens. What start-up must show follows the
# build's settings: a loopback counter is served here, an empty one must show nothing.
#   run-main-road.sh <settings file written by e2e/CMakeLists.txt>
# Exit code: the driver's (0 the road was walked, 1 a stage failed), 2 when unable to begin.
set -uo pipefail
source "$1"
root=$(cd "$(dirname "$0")/.." && pwd)
work=$E2E_BUILD_DIR/e2e
shots=$work/screens
run=$work/run
say() { echo "main-road: $*"; }

rm -rf "$shots" "$run"
mkdir -p "$shots" "$run"
export LANCHE_BUILD_DIR=$E2E_BUILD_DIR
source "$root/scripts/xvfb-env.sh"
"$root/scripts/wine-prefix.sh" >/dev/null
source "$root/scripts/wine-env.sh"

# The player's copy: the zip as the build made it, unpacked.
[ -f "$E2E_ZIP" ] || { say "no release zip at $E2E_ZIP (build the package_zip target)"; exit 2; }
python3 -m zipfile -e "$E2E_ZIP" "$run" || { say "cannot unpack $E2E_ZIP"; exit 2; }
helper=$run/$E2E_FOLDER/$E2E_HELPER
[ -f "$helper" ] || { say "the zip holds no $E2E_FOLDER/$E2E_HELPER"; exit 2; }
[ -f "$run/$E2E_FOLDER/使用说明.txt" ] || { say "the zip holds no read-me"; exit 2; }
say "unpacked $(basename "$E2E_ZIP") into $run"

args=("--helper=Z:${helper//\//\\}" --screenshots)
[ -n "$LANCHE_GROUP_URL" ] && args+=(--group-question)

# A loopback address of the build is served here; all of them must share one port.
port=""
for url in "$LANCHE_COUNTER_URL" "$LANCHE_DOWNLOAD_URL" "$LANCHE_GAME_PAGE_URL"; do
  if [[ $url =~ ^http://127\.0\.0\.1:([0-9]+)(/|$) ]]; then
    if [ -n "$port" ] && [ "$port" != "${BASH_REMATCH[1]}" ]; then
      say "the loopback settings use two ports ($port, ${BASH_REMATCH[1]})"
      exit 2
    fi
    port=${BASH_REMATCH[1]}
  fi
done
server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; }
trap 'cleanup; [ -n "${LANCHE_XVFB_PID:-}" ] && kill "$LANCHE_XVFB_PID" 2>/dev/null' EXIT
if [ -n "$port" ]; then
  coproc SERVER { exec python3 "$root/e2e/main_road_server.py" --port "$port" --version "$LANCHE_RELEASE_VERSION" --lifetime 240 2>&1; }
  server_pid=$SERVER_PID
  read -r -t 10 ready <&"${SERVER[0]}" || ready=""
  [ "$ready" = "ready" ] || { say "the loopback server did not start on port $port"; exit 2; }
  say "loopback server on 127.0.0.1:$port"
fi

# The counter: a served one shows the served numbers, one that cannot be reached shows
# its texts with empty numbers, none at all leaves the boxes empty.
if [ -n "$LANCHE_COUNTER_URL" ] && [ -n "$LANCHE_COUNTER_SITE_ID" ]; then
  if [[ $LANCHE_COUNTER_URL =~ ^http://127\.0\.0\.1: ]]; then
    args+=("--today=今天使用次数：12次" "--total=累计使用次数：3456次")
  else
    args+=("--today=今天使用次数：次" "--total=累计使用次数：次")
  fi
else
  args+=("--today=" "--total=")
fi

say "driver ${args[*]}"
coproc DRIVER { exec "$WINELOADER" "$E2E_DRIVER" "${args[@]}" 2>&1; }
driver_pid=$DRIVER_PID
exec {to_driver}>&"${DRIVER[1]}"
while IFS= read -r -t 200 line <&"${DRIVER[0]}"; do
  line=${line%$'\r'}
  echo "$line"
  if [[ $line == SHOT\ * ]]; then
    import -window root "$shots/${line#SHOT }.png" 2>/dev/null || say "screenshot ${line#SHOT } failed"
    echo ok >&"$to_driver"
  fi
done
wait "$driver_pid"
rc=$?
say "screenshots in $shots:"
ls "$shots" | sed 's/^/  /'
exit "$rc"
