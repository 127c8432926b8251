#!/usr/bin/env bash
# Times whole runs of `quorbel2 declination` and prints the median wall time over RUNS runs
# (default 51) for a date of each model: 1852 (gufm1, the larger file) and 2021 (IGRF-13).
# The goal is under 10 ms a run; a median above it is reported and the script fails.
#   scripts/bench_declination.sh [RUNS]        (builds build/ first)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-51}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quorbel2 >/dev/null
binary="$PWD/build/quorbel2"

# Wall time of one run, in microseconds.
run_once() {
  local start="$EPOCHREALTIME"
  "$binary" declination --at 40.5,-75.25 --date "$1" >/dev/null
  local end="$EPOCHREALTIME"
  echo $((${end/./} - ${start/./}))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

slow=0
for date in 1852-03-03 2021-06-01; do
  ms="$(for ((i = 0; i < runs; ++i)); do run_once "$date"; done | median |
        awk '{ print $1 / 1000 }')"
  printf 'declination on %s  median %6.2f ms wall over %d runs\n' "$date" "$ms" "$runs"
  awk -v ms="$ms" 'BEGIN { exit !(ms >= 10) }' && slow=1
done
if [ "$slow" = 1 ]; then
  echo "slower than the 10 ms goal" >&2
  exit 1
fi
