#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (address and
# undefined-behaviour sanitizers) in their own build folder and runs each for a
# given time, starting from its seeds in tests/fuzz/corpus/<target>/.
#
#   scripts/fuzz.sh [seconds per target] [target...]
#
# Seconds default to 10; without targets every one runs. Only the targets that
# run are built; a name that is no target exits 2 with the usage. New inputs go
# to $FUZZ_BUILD_DIR/corpus/<target> (the seeds stay as they are); a crash, leak,
# sanitizer report or hang stops that target, leaves its input in
# $FUZZ_BUILD_DIR/findings/<target>/ and makes the script exit 1.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
FUZZ_BUILD_DIR="${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
CLANGXX="${CLANGXX:-$(command -v clang++ || true)}"
SECONDS_EACH="${1:-10}"
[ $# -gt 0 ] && shift

log() { printf '==> %s\n' "$*" >&2; }

usage() { log "usage: scripts/fuzz.sh [seconds per target] [target...]"; }
if ! [[ "$SECONDS_EACH" =~ ^[0-9]+$ ]] || [ "$SECONDS_EACH" -lt 1 ]; then
  usage; exit 2
fi

# The targets: one per tests/fuzz/fuzz_*.cpp; a name that is none of them is a usage error.
known=()
for source in "$ROOT"/tests/fuzz/fuzz_*.cpp; do
  known+=("$(basename "$source" .cpp)")
done
targets=("$@")
for target in "${targets[@]}"; do
  if ! printf '%s\n' "${known[@]}" | grep -qxF -- "$target"; then
    log "unknown fuzz target: $target (the targets: ${known[*]})"; usage; exit 2
  fi
done
[ ${#targets[@]} -gt 0 ] || targets=("${known[@]}")

if [ -z "$CLANGXX" ]; then
  log "clang++ not found: no fuzzing"; exit 2
fi

if [ ! -f "$FUZZ_BUILD_DIR/build.ninja" ]; then
  log "configuring the fuzz build in $FUZZ_BUILD_DIR"
  cmake -S "$ROOT" -B "$FUZZ_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER="$CLANGXX" -DMARKSMAN_BUILD_FUZZERS=ON \
    -DMARKSMAN_BUILD_TESTS=OFF -DMARKSMAN_BUILD_BENCHMARKS=OFF >/dev/null
fi
log "building ${targets[*]}"
# The build's lines go to standard error, as every line of this script does.
cmake --build "$FUZZ_BUILD_DIR" --target "${targets[@]}" --parallel "${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 4)}" >&2

# Leaks are findings; the reader's own caches are not freed before exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

failed=()
for target in "${targets[@]}"; do
  binary="$FUZZ_BUILD_DIR/fuzz/$target"
  seeds="$ROOT/tests/fuzz/corpus/${target#fuzz_}"
  corpus="$FUZZ_BUILD_DIR/corpus/${target#fuzz_}"
  findings="$FUZZ_BUILD_DIR/findings/${target#fuzz_}"
  if [ ! -x "$binary" ]; then
    log "$target: no such fuzz target"; failed+=("$target"); continue
  fi
  home="$FUZZ_BUILD_DIR/home/${target#fuzz_}"
  rm -rf "$home"
  mkdir -p "$corpus" "$findings" "$home"
  log "$target: ${SECONDS_EACH}s"
  # -close_fd_mask=3: the readers' log lines about bad input are expected noise. The home is the
  # target's own, so that a reader that makes the game's cache folder makes it there, not in the user's.
  if ! HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" "$binary" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -close_fd_mask=3 -print_final_stats=0 -artifact_prefix="$findings/" \
      "$corpus" "$seeds" 2>"$findings/log.txt"; then
    log "$target: FAILED (input and log in $findings)"
    tail -n 40 "$findings/log.txt" >&2
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  log "fuzz findings: ${failed[*]}"; exit 1
fi
log "every fuzz target ran clean"
