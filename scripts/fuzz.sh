#!/usr/bin/env bash
# Builds the fuzz targets (build-fuzz/, clang++ with libFuzzer, ASan and UBSan) and runs each
# of them for SECONDS (default 30), as many at once as there are processors.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     TARGET: number_text, read_survey, ... (all)
# Each target starts from its seeds in fuzz/corpus/TARGET and keeps what it finds in
# build-fuzz/corpus/TARGET; a failing input is saved in build-fuzz/artifacts/ and the run
# fails with the end of that target's log.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-30}"
shift || true

cmake --preset fuzz -DQUORBEL2_WERROR=ON >/dev/null
cmake --build build-fuzz >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do
    name="$(basename "$source" .cpp)"
    targets+=("${name%_fuzz}")
  done
fi

mkdir -p build-fuzz/artifacts build-fuzz/logs
run_one() {
  local target="$1" seconds="$2"
  mkdir -p "build-fuzz/corpus/$target"
  if build-fuzz/fuzz/"${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
       -artifact_prefix="build-fuzz/artifacts/${target}-" \
       "build-fuzz/corpus/$target" "fuzz/corpus/$target" >"build-fuzz/logs/$target.log" 2>&1; then
    echo "fuzz $target: $(grep -o 'Done [0-9]* runs' "build-fuzz/logs/$target.log" | tail -1)"
  else
    echo "fuzz $target FAILED:"
    tail -n 40 "build-fuzz/logs/$target.log"
    return 1
  fi
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_one {} '"$seconds"
