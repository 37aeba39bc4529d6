#!/usr/bin/env bash
# Starts or stops the loopback HTTP server of the start-up tests.
#   startup_test_server.sh start STATE_FILE   waits until the server has written its port
#   startup_test_server.sh stop STATE_FILE    ends the server named in the state file
set -euo pipefail
action=$1 state=$2
here=$(cd "$(dirname "$0")" && pwd)

case "$action" in
  start)
    rm -f "$state"
    python3 "$here/startup_test_server.py" "$state" </dev/null >"$state.log" 2>&1 &
    for _ in $(seq 100); do
      [ -s "$state" ] && { echo "start-up test server: $(cat "$state")"; exit 0; }
      sleep 0.1
    done
    echo "start-up test server did not start:" >&2
    cat "$state.log" >&2
    exit 1
    ;;
  stop)
    [ -s "$state" ] || exit 0
    read -r _ _ pid <"$state"
    kill "$pid" 2>/dev/null || true
    rm -f "$state"
    ;;
  *)
    echo "usage: $0 start|stop STATE_FILE" >&2
    exit 2
    ;;
esac
