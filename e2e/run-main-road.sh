#!/usr/bin/env bash
# The main road end to end: unpacks the release zip, starts its helper under Wine on a
# virtual display and lets e2e_driver walk it as a player would, taking a screenshot of
# the screen at each stage into <build>/e2e/screens. What start-up must show follows the
# build's settings: a loopback counter is served here, an empty one must show nothing.
# When the build has the start-up test program (addresses on a loopback port from its
# command line), a second, short walk checks start-up against this script's server: the
# group question, both counters, and "退出辅助".
#   run-main-road.sh <settings file written by e2e/CMakeLists.txt>
# Exit code: 0 when every walk passed, 1 when a stage failed, 2 when unable to begin.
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
# No browser under test: a link the helper opens goes nowhere.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winebrowser.exe=d"

servers=()
cleanup() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "${LANCHE_XVFB_PID:-}" ] && kill "$LANCHE_XVFB_PID" 2>/dev/null
}
trap cleanup EXIT

# start_server PORT: the loopback server on PORT (0: a free one); sets server_port.
start_server() {
  local log=$work/server-${#servers[@]}.log ready=""
  python3 "$root/e2e/main_road_server.py" --port "$1" --version "$LANCHE_RELEASE_VERSION" --lifetime 240 \
    </dev/null >"$log" 2>&1 &
  servers+=("$!")
  for _ in $(seq 100); do
    read -r ready server_port <"$log" 2>/dev/null
    [ "$ready" = "ready" ] && break
    sleep 0.1
  done
  [ "$ready" = "ready" ] || { say "the loopback server did not start (port $1): $(cat "$log")"; exit 2; }
  say "loopback server on 127.0.0.1:$server_port"
}

# drive ARGS...: runs the driver, answering its screenshot requests; returns its exit code.
drive() {
  say "driver $*"
  coproc DRIVER { exec "$WINELOADER" "$E2E_DRIVER" "$@" 2>&1; }
  local pid=$DRIVER_PID line
  # Our own copies of the pipe ends: bash unsets DRIVER as soon as the driver has ended,
  # which may be before its last lines are read.
  exec {to_driver}>&"${DRIVER[1]}" {from_driver}<&"${DRIVER[0]}"
  while IFS= read -r -t 200 line <&"$from_driver"; do
    line=${line%$'\r'}
    echo "$line"
    if [[ $line == SHOT\ * ]]; then
      import -window root "$shots/${line#SHOT }.png" 2>/dev/null || say "screenshot ${line#SHOT } failed"
      echo ok >&"$to_driver"
    fi
  done
  exec {to_driver}>&- {from_driver}<&-
  wait "$pid"
}

windows_path() { local p=${1//\//\\}; echo "Z:$p"; }

# The player's copy: the zip as the build made it, unpacked.
[ -f "$E2E_ZIP" ] || { say "no release zip at $E2E_ZIP (build the package_zip target)"; exit 2; }
python3 -m zipfile -e "$E2E_ZIP" "$run" || { say "cannot unpack $E2E_ZIP"; exit 2; }
helper=$run/$E2E_FOLDER/$E2E_HELPER
[ -f "$helper" ] || { say "the zip holds no $E2E_FOLDER/$E2E_HELPER"; exit 2; }
[ -f "$run/$E2E_FOLDER/使用说明.txt" ] || { say "the zip holds no read-me"; exit 2; }
say "unpacked $(basename "$E2E_ZIP") into $run"

args=("--helper=$(windows_path "$helper")" "--release-version=$LANCHE_RELEASE_VERSION" --screenshots)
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
[ -n "$port" ] && start_server "$port"

# The counter: a served one shows the served numbers; one that cannot be reached, and none
# at all, show the texts with empty numbers.
served_today="--today=今天使用次数：12次" served_total="--total=累计使用次数：3456次"
if [ -n "$LANCHE_COUNTER_URL" ] && [ -n "$LANCHE_COUNTER_SITE_ID" ]; then
  if [[ $LANCHE_COUNTER_URL =~ ^http://127\.0\.0\.1: ]]; then
    args+=("$served_today" "$served_total")
  else
    args+=("--today=今天使用次数：次" "--total=累计使用次数：次")
  fi
else
  args+=("--today=今天使用次数：次" "--total=累计使用次数：次")
fi

drive "${args[@]}"
rc=$?

if [ -n "${E2E_STARTUP_HELPER:-}" ] && [ -f "$E2E_STARTUP_HELPER" ]; then
  start_server 0
  drive "--helper=$(windows_path "$E2E_STARTUP_HELPER")" "--helper-args=--loopback-port $server_port" \
        --group-question "$served_today" "$served_total" --start-up-only --screenshots --shot-prefix=start-up-
  leg=$?
  [ "$rc" -eq 0 ] && rc=$leg
fi

say "screenshots in $shots:"
ls "$shots" | sed 's/^/  /'
exit "$rc"
