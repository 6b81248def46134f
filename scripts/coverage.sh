#!/usr/bin/env bash
# Measures the share of the lines under src/ that runs of the automatic player
# execute: builds the game with clang's source-based coverage in its own build
# folder, plays it over one fresh data folder as many times as asked (each run
# plays the next mission the game offers), and prints llvm-cov's summary of src/
# and the total line share.
#
#   scripts/coverage.sh [runs] [game option...]
#
# Without a number of runs it plays the whole session of the shipped phone:
# run after run until one finds nothing left to play (at most 40). The report
# is kept in $COVERAGE_BUILD_DIR/coverage.txt.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
COVERAGE_BUILD_DIR="${COVERAGE_BUILD_DIR:-$ROOT/build-coverage}"
CLANGXX="${CLANGXX:-$(command -v clang++ || true)}"
PROFDATA="${PROFDATA:-$(command -v llvm-profdata || true)}"
LLVMCOV="${LLVMCOV:-$(command -v llvm-cov || true)}"
RUNS="${1:-all}"
[ $# -gt 0 ] && shift

log() { printf '==> %s\n' "$*" >&2; }

if [ -z "$CLANGXX" ] || [ -z "$PROFDATA" ] || [ -z "$LLVMCOV" ]; then
  log "clang++, llvm-profdata and llvm-cov are needed for coverage"; exit 2
fi
if [ "$RUNS" = all ]; then
  UNTIL_DONE=1; RUNS=40
elif ! [[ "$RUNS" =~ ^[0-9]+$ ]] || [ "$RUNS" -lt 1 ]; then
  log "usage: scripts/coverage.sh [runs] [game option...]"; exit 2
fi

if [ ! -f "$COVERAGE_BUILD_DIR/build.ninja" ]; then
  log "configuring the coverage build in $COVERAGE_BUILD_DIR"
  cmake -S "$ROOT" -B "$COVERAGE_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER="$CLANGXX" -DMARKSMAN_COVERAGE=ON \
    -DMARKSMAN_BUILD_TESTS=OFF -DMARKSMAN_BUILD_BENCHMARKS=OFF >/dev/null
fi
log "building the game with coverage"
cmake --build "$COVERAGE_BUILD_DIR" --target game_runner --parallel "${COVERAGE_JOBS:-$(nproc 2>/dev/null || echo 4)}" >&2

profiles="$COVERAGE_BUILD_DIR/profiles"
rm -rf "$profiles"
mkdir -p "$profiles"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for run in $(seq 1 "$RUNS"); do
  log "run $run"
  # The game's event log is not what this measures, only whether the run found
  # anything left to play.
  out="$(cd "$ROOT" && LLVM_PROFILE_FILE="$profiles/run-$run.profraw" \
    "$COVERAGE_BUILD_DIR/bin/game" --autoplay --data-dir "$data" "$@")"
  if [ -n "${UNTIL_DONE:-}" ] && grep -q 'nothing left to play' <<<"$out"; then
    log "run $run found nothing left to play: the session is over"
    break
  fi
done
"$PROFDATA" merge -sparse -o "$profiles/all.profdata" "$profiles"/run-*.profraw
"$LLVMCOV" report "$COVERAGE_BUILD_DIR/bin/game" -instr-profile="$profiles/all.profdata" \
  "$ROOT/src" > "$COVERAGE_BUILD_DIR/coverage.txt"
total="$(grep '^TOTAL' "$COVERAGE_BUILD_DIR/coverage.txt")"
# Columns: regions, missed, cover; functions, missed, executed; lines, missed, cover; branches...
read -r _ _ _ _ _ _ _ lines missed share _ <<<"$total"
log "report: $COVERAGE_BUILD_DIR/coverage.txt"
printf 'lines of src/ executed: %s of %s (%s)\n' "$((lines - missed))" "$lines" "$share"
