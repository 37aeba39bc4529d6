#!/usr/bin/env bash
# Sets everything up, builds the configurations and runs every test (native tests directly,
# Windows tests under Wine on a virtual display). Each phase prints how long it took, and a
# table of all phases closes the run, so a CI log shows where the time goes.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

phases=()
# timed NAME COMMAND...: runs the command, notes its time; the command's exit code is kept.
timed() {
  local name=$1 start=$SECONDS rc=0
  shift
  "$@" || rc=$?
  local took=$((SECONDS - start)) note=""
  [ "$rc" -eq 0 ] || note="  (failed, exit code $rc)"
  echo "timing: $name ${took} s$note"
  phases+=("$(printf '%-26s %5d s%s' "$name" "$took" "$note")")
  return "$rc"
}
finish() {
  echo "timing summary:"
  [ ${#phases[@]} -eq 0 ] || printf '  %s\n' "${phases[@]}"
  printf '  %-26s %5d s\n' total "$SECONDS"
  if [ -n "${LANCHE_XVFB_PID:-}" ]; then kill "$LANCHE_XVFB_PID" 2>/dev/null || true; fi
}
trap finish EXIT

# build PRESET [cmake option...]: configures and builds what the preset's build names.
build() {
  local preset=$1
  shift
  cmake --preset "$preset" "$@" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
}

# Whether this machine runs 32-bit x86 code: a minimal i386 Linux program of 96 bytes (ELF
# header, one loadable segment, then mov ebx,42; mov eax,1; int 0x80, i.e. exit(42)) is
# written and started. A kernel without 32-bit support refuses it (exec format error).
runs_i686() {
  local probe=build/i686-probe rc=0
  mkdir -p build
  {
    printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'
    printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00'
    printf '\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00'
    printf '\x00\x00\x00\x00'
    printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08'
    printf '\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'
    printf '\xbb\x2a\x00\x00\x00\xb8\x01\x00\x00\x00\xcd\x80'
  } >"$probe"
  chmod +x "$probe"
  "$probe" 2>/dev/null || rc=$?
  rm -f "$probe"
  [ "$rc" -eq 42 ]
}

# 32-bit Windows programs need Wine's 32-bit half.
install_wine32() {
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'install ok installed' && return 0
  echo "i686: installing wine32:i386"
  $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq wine32:i386 >/dev/null
}

timed setup scripts/setup.sh
timed "build native" build native
timed "build win64" build win64
# The players' build: only what ships (the helper, the host inside it, the release zip).
timed "build win32 release" build win32
# The release build's tests, in a build of their own so the release zip carries no test hooks.
# Built on every machine, so an i686-only compile error is seen everywhere, not only where
# 32-bit code runs.
timed "build win32 tests" build win32-tests

timed "test native" ctest --preset native -j "$jobs"

# The portable core once more under AddressSanitizer and UndefinedBehaviorSanitizer (clang).
# Its test preset leaves out the two tests that walk the test process's own memory: they
# would walk the sanitizer's shadow, terabytes of reserved address space.
timed "build sanitize" build sanitize
timed "test sanitize" ctest --preset sanitize -j "$jobs"

# Every fuzz target for a short smoke run (scripts/fuzz.sh SECONDS runs them longer).
timed "fuzz smoke" scripts/fuzz.sh "${FUZZ_SMOKE_SECONDS:-10}"

source scripts/xvfb-env.sh
trap finish EXIT  # the display's own exit trap is replaced: finish ends the display too
timed "wine prefix win64" scripts/wine-prefix.sh
timed "test win64" ctest --preset win64

# The release build's own tests and the walk from its unpacked zip, where this machine runs
# 32-bit code (they were built above on every machine).
if runs_i686; then
  timed "install wine32" install_wine32
  timed "wine prefix win32" env LANCHE_BUILD_DIR="$PWD/build/win32-tests" scripts/wine-prefix.sh
  timed "test win32" ctest --preset win32-tests
else
  echo "i686: this machine runs no 32-bit code; the i686 tests are built, not run"
fi
