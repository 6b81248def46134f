#!/usr/bin/env bash
# Builds every program of the project (the game, the tools, the test executables
# and the benchmarks) with link-time optimisation in its own build folder, so
# that the linker sees all the translation units of a program at once: two
# classes, enumerations or declarations that share a name but not a definition
# fail the link, and the compiler names both places.
#
#   scripts/odr_check.sh
#
# Objects are built as for a release in $ODR_BUILD_DIR (default build-odr),
# $ODR_JOBS at a time (default: every core); the links skip the optimisation,
# since only the check matters. This script runs no test: ./test.sh does.
set -euo pipefail

source "$(dirname "$0")/common.sh"
ODR_BUILD_DIR="${ODR_BUILD_DIR:-$ROOT/build-odr}"
jobs="${ODR_JOBS:-$(nproc 2>/dev/null || echo 4)}"

install_packages
if [ ! -f "$ODR_BUILD_DIR/build.ninja" ]; then
  log "configuring the link-time check in $ODR_BUILD_DIR"
  cmake -S "$ROOT" -B "$ODR_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="-flto" \
    -DCMAKE_EXE_LINKER_FLAGS="-flto=1 -O0 -Werror=odr -Werror=lto-type-mismatch" >/dev/null
fi
log "linking every program with -Werror=odr"
if ! cmake --build "$ODR_BUILD_DIR" --parallel "$jobs" -- -k 0 >"$ODR_BUILD_DIR/odr_check.log" 2>&1; then
  grep -E -A4 'One Definition Rule|type-mismatch|error:' "$ODR_BUILD_DIR/odr_check.log" | head -n 80 >&2 || true
  log "the check failed; the whole log is $ODR_BUILD_DIR/odr_check.log"
  exit 1
fi
log "no name has two definitions in any program"
