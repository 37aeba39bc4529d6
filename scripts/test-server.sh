#!/usr/bin/env bash
# Starts or stops a loopback HTTP server of the tests: a python script that binds 127.0.0.1,
# picks a free port and writes "host port pid" into the state file.
#   test-server.sh start STATE_FILE SERVER_SCRIPT   waits until the server has written its port
#   test-server.sh stop STATE_FILE                  ends the server named in the state file
set -euo pipefail
action=$1 state=$2

case "$action" in
  start)
    rm -f "$state"
    # Detached from the caller's output, so a test runner waiting on it is not held up.
    python3 "$3" "$state" </dev/null >"$state.log" 2>&1 &
    for _ in $(seq 100); do
      [ -s "$state" ] && { echo "test server $(basename "$3"): $(cat "$state")"; exit 0; }
      sleep 0.1
    done
    echo "test server $(basename "$3") did not start:" >&2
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
    echo "usage: $0 start STATE_FILE SERVER_SCRIPT | stop STATE_FILE" >&2
    exit 2
    ;;
esac
