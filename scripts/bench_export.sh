#!/usr/bin/env bash
# Times whole runs of `quorbel2 export` on the description bench/data/TRACT100.txt (a hundred
# calls) placed by --origin, and prints for each format the median wall time over RUNS runs
# and the peak memory. The goal for GeoJSON is under 100 ms; most of a run is the loading of
# GDAL and the libraries it brings, which only `quorbel2 export` ever loads (the GIS module).
#   scripts/bench_export.sh [RUNS]        (default 21; builds build/ first)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
runs="${1:-21}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quorbel2 quorbel2gis >/dev/null
binary="$root/build/quorbel2"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$root/bench/data/TRACT100.txt" .
place=(--origin 40.5,-105.25)

# Wall time of one export to file $1, in microseconds.
run_once() {
  local start="$EPOCHREALTIME"
  "$binary" export TRACT100.txt -o "$1" "${place[@]}" >/dev/null
  local end="$EPOCHREALTIME"
  echo $((${end/./} - ${start/./}))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for output in tract.geojson tract.gpkg tract.svx; do
  for ((i = 0; i < runs; ++i)); do run_once "$output"; done >times
  /usr/bin/time -f '%M' -o rss "$binary" export TRACT100.txt -o "$output" "${place[@]}" >/dev/null
  printf '%-14s median %7.2f ms wall over %d runs, peak memory %6.2f MB\n' "$output" \
    "$(median <times | awk '{ print $1 / 1000 }')" "$runs" "$(awk '{ print $1 / 1024 }' rss)"
done
