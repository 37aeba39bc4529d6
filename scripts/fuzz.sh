#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer with AddressSanitizer and UBSan) and runs each
# for the given number of seconds (default 20), as many at a time as there are jobs (JOBS,
# default the number of processors), keeping each target's
# corpus in build/fuzz/corpus. Prints executions per target; exits non-zero on any finding,
# whose input is left in build/fuzz/findings.
#   scripts/fuzz.sh [seconds] [target-name-part]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
only=${2:-}
jobs=${JOBS:-$(nproc)}

cmake --preset fuzz >/dev/null
# Only the fuzz targets and the libraries they link, not the whole program again.
cmake --build --preset fuzz -j "$jobs" --target fuzz_all >/dev/null

bin=build/fuzz/fuzz
corpus=build/fuzz/corpus
findings=build/fuzz/findings
mkdir -p "$corpus" "$findings"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# run_target NAME: one target for the given time; its log and its result ("ok" or "FINDING")
# beside its corpus.
run_target() {
  local name=$1 log=build/fuzz/$1.log
  mkdir -p "$corpus/$name"
  if "$bin/$name" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$findings/$name-" "$corpus/$name" >"$log" 2>&1; then
    echo ok >"$log.result"
  else
    echo FINDING >"$log.result"
  fi
}

# As many targets at a time as there are jobs; each still gets its full time.
names=()
for target in "$bin"/fuzz_*; do
  name=$(basename "$target")
  [[ -x "$target" && ( -z "$only" || "$name" == *"$only"* ) ]] || continue
  names+=("$name")
  rm -f "build/fuzz/$name.log.result"
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$name" &
done
wait

failed=0
printf '%-22s %12s %10s %8s\n' target executions "exec/s" result
for name in "${names[@]}"; do
  log=build/fuzz/$name.log
  result=$(cat "$log.result" 2>/dev/null || echo FINDING)
  [[ $result == ok ]] || failed=1
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  printf '%-22s %12s %10s %8s\n' "$name" "${runs:-?}" "${rate:-?}" "$result"
  if [[ $result != ok ]]; then
    grep -m5 -E 'invariant broken|ERROR|runtime error' "$log" || true
  fi
done
exit $failed
