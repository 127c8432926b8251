#!/usr/bin/env bash
# The deed desk under load: `quorbel2 serve` answering 2,000 requests of POST /api/read on
# bench/data/TRACT100.txt (100 calls) over 16 connections at once (bench/serve_load.mjs);
# prints the median and the 99th percentile of the answer times, and fails when an answer is
# wrong. The goal is a 99th percentile under 20 ms.
#   scripts/bench_serve.sh [REQUESTS] [CONNECTIONS]     (builds build/ first)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quorbel2 >/dev/null
node bench/serve_load.mjs "$PWD/build/quorbel2" bench/data/TRACT100.txt "${1:-2000}" "${2:-16}"
