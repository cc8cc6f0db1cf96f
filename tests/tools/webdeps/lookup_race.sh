#!/usr/bin/env bash
# The browser libraries' script looks up the emscripten and source package versions, then its
# cache, before it builds anything. Those look-ups used to pipe programs into `head` under
# pipefail, which fails at random when the reader stops before the writer has finished (a
# broken pipe) - most often on a busy machine. This runs the look-ups many times in a row
# beside a CPU load and fails on the first run that does not find the cache.
#
#   lookup_race.sh [RUNS]     (default 200)
set -euo pipefail

script="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)/web/build-deps.sh"
runs="${1:-200}"
skip=77  # ctest's SKIP_RETURN_CODE

if ! command -v emcc >/dev/null; then
  echo "skipped: emscripten is not installed (./dev setup)"
  exit $skip
fi

cache="$(mktemp -d)"
load_pids=()
cleanup() {
  for pid in "${load_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$cache"
}
trap cleanup EXIT

# A first run names the prefix it looks for (and builds nothing in look-up-only mode).
set +e
first="$(HW_WEB_DEPS_CACHE="$cache" HW_WEB_DEPS_LOOKUP_ONLY=1 "$script" 2>&1)"
status=$?
set -e
case "$first" in
  *"source packages are not listed"*)
    echo "skipped: Debian's source packages are not listed (./dev setup)"
    exit $skip;;
esac
if [ $status -ne 3 ]; then
  echo "FAIL: the first look-up ended with $status instead of naming its prefix:"
  echo "$first"
  exit 1
fi
prefix="${first##*not built yet: }"
mkdir -p "$prefix"
touch "$prefix/.complete"

# The load: a busy loop for every fourth core (at least one), so the look-ups are descheduled
# often while the rest of the suite runs beside them.
cores="$(nproc 2>/dev/null || echo 2)"
loops=$(( cores / 4 > 0 ? cores / 4 : 1 ))
for _ in $(seq 1 "$loops"); do
  (while :; do :; done) &
  load_pids+=($!)
done

for i in $(seq 1 "$runs"); do
  set +e
  out="$(HW_WEB_DEPS_CACHE="$cache" "$script" 2>&1)"
  status=$?
  set -e
  if [ $status -ne 0 ] || [ "$out" != "$prefix" ]; then
    echo "FAIL: run $i of $runs ended with $status:"
    echo "$out"
    exit 1
  fi
done
echo "ok: $runs look-ups beside $loops busy loops found $prefix every time"
