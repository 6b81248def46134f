#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
source "$(dirname "$0")/scripts/common.sh"
install_packages
install_locales
configure_and_build
log "running the tests"
cd "$BUILD_DIR"
# The tests run in an empty home of their own: one that writes there fails the run.
run_in_empty_home ctest --output-on-failure --parallel "$(nproc 2>/dev/null || echo 4)" --timeout 120 "$@"
# A full run (no arguments for ctest) also runs each executable whole, shuffled.
if [ $# -eq 0 ]; then
  run_in_empty_home run_whole_shuffled
fi
# Each fuzz target for a few seconds when clang is here (FUZZ_SECONDS=0 skips);
# a crash, leak or sanitizer report fails the run.
FUZZ_SECONDS="${FUZZ_SECONDS:-5}"
if [ "$FUZZ_SECONDS" != 0 ] && command -v clang++ >/dev/null 2>&1; then
  log "fuzzing, ${FUZZ_SECONDS}s a target"
  "$ROOT/scripts/fuzz.sh" "$FUZZ_SECONDS"
else
  log "no clang++ (or FUZZ_SECONDS=0): fuzz targets skipped"
fi
