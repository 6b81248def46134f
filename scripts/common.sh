# Sourced by play.sh and test.sh: installs what is missing and builds.

set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
BUILD_TYPE="${BUILD_TYPE:-Release}"

log() { printf '==> %s\n' "$*" >&2; }

# Runs a command as root: directly, or through sudo.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; return; fi
  if ! command -v sudo >/dev/null 2>&1; then
    log "neither root nor sudo: run as root: $*"; exit 1
  fi
  sudo "$@"
}

install_packages() {
  local wanted=() missing=()
  mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$ROOT/scripts/packages.txt")
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The locales the tests read numbers under (scripts/locales.txt), generated when missing.
install_locales() {
  local wanted=() missing=() name available
  mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$ROOT/scripts/locales.txt")
  available="$(locale -a 2>/dev/null || true)"
  for name in "${wanted[@]}"; do
    # locale -a lists de_DE.UTF-8 as de_DE.utf8.
    if ! grep -qixF "${name%.UTF-8}.utf8" <<<"$available"; then
      missing+=("$name")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "generating locales: ${missing[*]}"
  for name in "${missing[@]}"; do
    # Listed in /etc/locale.gen (uncommented, or added) so that a later locale-gen keeps it.
    if ! grep -qxF "$name UTF-8" /etc/locale.gen 2>/dev/null; then
      if grep -qxF "# $name UTF-8" /etc/locale.gen 2>/dev/null; then
        as_root sed -i "s/^# ${name//./\\.} UTF-8\$/$name UTF-8/" /etc/locale.gen
      else
        printf '\n%s UTF-8\n' "$name" | as_root tee -a /etc/locale.gen >/dev/null
      fi
    fi
  done
  as_root locale-gen >/dev/null
}

configure_and_build() {
  local jobs
  jobs="$(nproc 2>/dev/null || echo 4)"
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    log "configuring ($BUILD_TYPE) in $BUILD_DIR"
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" >/dev/null
  fi
  log "building"
  # Standard output is left to what runs after the build (the game's event log): the build's goes to standard error.
  cmake --build "$BUILD_DIR" --parallel "$jobs" "$@" >&2
}

# Runs every test executable whole, in a shuffled order, eight at a time, so that state one test
# leaves behind fails the run. The seed is printed, and each executable's result as it ends;
# SHUFFLE_SEED=N repeats an order.
run_whole_shuffled() {
  local seed="${SHUFFLE_SEED:-$(( $(date +%s) % 99991 + 1 ))}" jobs failed=0 folder total finished=0 line
  jobs="$(nproc 2>/dev/null || echo 4)"
  local logs="$BUILD_DIR/Testing/whole"
  mkdir -p "$logs"
  : >"$logs/summary.txt"
  total="$(find "$BUILD_DIR/tests" -mindepth 2 -maxdepth 2 -type f -name '*_tests' -perm -u+x | wc -l)"
  log "running each of the $total test executables whole, shuffled with seed $seed (SHUFFLE_SEED=$seed repeats it)"
  export seed logs
  while IFS= read -r line; do
    finished=$((finished + 1))
    printf '%s\n' "$line" >>"$logs/summary.txt"
    log "[$finished/$total] $line"
  done < <(find "$BUILD_DIR/tests" -mindepth 2 -maxdepth 2 -type f -name '*_tests' -perm -u+x -printf '%h\n' | sort |
    xargs -P "$jobs" -I{} sh -c 'cd "$1" && name=$(basename "$1") && start=$(date +%s) &&
      if ./"${name}_tests" --gtest_shuffle --gtest_random_seed="$seed" >"$logs/$name.log" 2>&1;
      then result=passed; else result=FAILED; fi &&
      echo "$result $name $(( $(date +%s) - start )) s"' sh {})
  for folder in $(grep '^FAILED ' "$logs/summary.txt" | cut -d' ' -f2); do
    failed=1
    log "${folder}_tests failed run whole with seed $seed ($logs/$folder.log):"
    grep -E '^\[  FAILED  \]' "$logs/$folder.log" | sort -u >&2 || tail -n 20 "$logs/$folder.log" >&2
  done
  return "$failed"
}

# Runs a command with HOME and the XDG folders in a fresh, empty folder and fails when anything
# appears there: a test writes only into its own temporary folders, never into the user's home
# (where the game's default data folder is). The folder is removed after.
run_in_empty_home() {
  local home status=0 left
  home="$(mktemp -d "${TMPDIR:-/tmp}/marksman-test-run-home-XXXXXX")"
  (
    export HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
      XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state"
    "$@"
  ) || status=$?
  left="$(find "$home" -mindepth 1 | sed "s|^$home|\$HOME|")"
  rm -rf "$home"
  if [ -n "$left" ]; then
    log "the tests wrote outside their own temporary folders, into the home:"
    sed 's/^/  /' <<<"$left" >&2
    [ "$status" -ne 0 ] || status=1
  fi
  return "$status"
}
