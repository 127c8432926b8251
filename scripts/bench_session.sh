#!/usr/bin/env bash
# Times whole runs of the program, headless, in a fresh directory holding the survey
# bench/data/SPIRAL99.QRB (the header and 99 records: the corner and 98 shots), and prints
# for each kind of run the median wall time over RUNS runs and the peak memory:
#   first-key  start to the greeting's first wait for a key (the keys end there)
#   menu       start-up with every default, up to the menu's wait for a key
#   session    start-up, R of the survey, D to the printer, L on the screen, C with the
#              misclosure distributed and the area, M to the printer, Q
#   scripts/bench_session.sh [RUNS]        (default 51; builds build/ first)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
runs="${1:-51}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quorbel2 >/dev/null
binary="$root/build/quorbel2"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$root/bench/data/SPIRAL99.QRB" .

start_keys=' \r\r '
first_key_keys() { :; }
menu_keys() { printf "$start_keys"; }
session_keys() {
  printf "$start_keys"
  printf 'RSPIRAL99\r'                 # R of the survey
  printf 'D\r\r\rY'                    # D: computed data, no declination, no remarks, printer
  printf 'L\r\r'                       # L: remarks suppressed, on the screen,
  printf ' %.0s' $(seq 1 100)          #   a key after each row
  printf '\r'                          #   and Enter at its end
  printf 'C\r\r\r\r\r\r '              # C: first and last station, distributed, the area
  printf 'MY   '                       # M to the printer, no set scale, keys after plot and legend
  printf 'Q\r'                         # Q, saved
}

# Wall time of one run of the keys in file $1, in microseconds; its exit status must be $2.
run_once() {
  rm -f LPT1.PRN
  local start="$EPOCHREALTIME" status=0
  "$binary" --headless <"$1" >/dev/null 2>&1 || status=$?
  local end="$EPOCHREALTIME"
  if [ "$status" != "$2" ]; then
    echo "run of $1 ended with status $status, not $2" >&2
    exit 1
  fi
  echo $((${end/./} - ${start/./}))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

"$binary" --headless </dev/null >/dev/null 2>&1 || true  # writes the parameter file
for kind in first_key:3 menu:3 session:0; do
  name="${kind%:*}" status="${kind#*:}"
  "${name}_keys" >"$name.keys"
  for ((i = 0; i < runs; ++i)); do run_once "$name.keys" "$status"; done >"$name.times"
  for ((i = 0; i < 5; ++i)); do
    rm -f LPT1.PRN
    /usr/bin/time -f '%M' -o rss "$binary" --headless <"$name.keys" >/dev/null 2>&1 || true
    tail -n 1 rss
  done >"$name.rss"
  printf '%-10s median %7.2f ms wall over %d runs, peak memory %6.2f MB\n' "${name/_/-}" \
    "$(median <"$name.times" | awk '{ print $1 / 1000 }')" "$runs" \
    "$(sort -n "$name.rss" | tail -n 1 | awk '{ print $1 / 1024 }')"
done
