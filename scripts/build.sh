#!/usr/bin/env bash
# Configures and builds into build/ (or $UPSVIXA_BUILD_DIR). Prints one line per stage; the full
# compiler output only when a stage fails. Extra arguments go to the configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${UPSVIXA_BUILD_DIR:-$root/build}
mkdir -p "$build"
log="$build/build.log"
stage() {
  local what=$1
  shift
  echo "$what" >&2
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    echo "$what failed (output above, also in $log)" >&2
    exit 1
  fi
}
stage "Configuring ($build)" cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
stage "Building" cmake --build "$build" -j"$(nproc)"
