#!/usr/bin/env bash
# Times whole runs of `quorbel2 close` on bench/data/DEED100.txt, a description of 100 calls
# with one bearing miscopied (so the search for a blunder runs), and prints the median wall
# time over RUNS runs (default 51): the report as the tool gives it by default (the compass
# rule, as text), and least squares as JSON. The goal is under 10 ms a run of the default;
# a median above it is reported and the script fails.
#   scripts/bench_close.sh [RUNS]        (builds build/ first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-51}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quorbel2 >/dev/null
binary="$PWD/build/quorbel2"
deed="$PWD/bench/data/DEED100.txt"

# Wall time of one run with the options in "$@", in microseconds.
run_once() {
  local start="$EPOCHREALTIME"
  "$binary" close "$@" "$deed" >/dev/null
  local end="$EPOCHREALTIME"
  echo $((${end/./} - ${start/./}))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

slow=0
for options in "--method compass" "--method least-squares --json"; do
  # shellcheck disable=SC2086  # the options are words
  ms="$(for ((i = 0; i < runs; ++i)); do run_once $options; done | median |
        awk '{ print $1 / 1000 }')"
  printf 'close %-30s  median %6.2f ms wall over %d runs\n' "$options" "$ms" "$runs"
  [ "$options" = "--method compass" ] && awk -v ms="$ms" 'BEGIN { exit !(ms >= 10) }' && slow=1
done
if [ "$slow" = 1 ]; then
  echo "slower than the 10 ms goal" >&2
  exit 1
fi
