#!/usr/bin/env bash
# Starts or stops the loopback HTTP server of the page-fetch tests.
#   http_test_server.sh start STATE_FILE   waits until the server has written its port
#   http_test_server.sh stop STATE_FILE    ends the server named in the state file
set -euo pipefail
action=$1 state=$2
here=$(cd "$(dirname "$0")" && pwd)

case "$action" in
  start)
    rm -f "$state"
    # Detached from the caller's output, so a test runner waiting on it is not held up.
    python3 "$here/http_test_server.py" "$state" </dev/null >"$state.log" 2>&1 &
    for _ in $(seq 100); do
      [ -s "$state" ] && { echo "http test server: $(cat "$state")"; exit 0; }
      sleep 0.1
    done
    echo "http test server did not start:" >&2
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
