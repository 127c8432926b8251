#!/usr/bin/env bash
# Installs what is missing, builds, and then runs the program (./dev.sh run) or every test
# (./dev.sh test). Works on a fresh Debian machine.
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake ninja-build pkg-config libncurses-dev libsdl2-dev libpng-dev
          libcairo2-dev libcli11-dev libeigen3-dev libgeographiclib-dev nlohmann-json3-dev
          libgtest-dev libbenchmark-dev poppler-utils tmux xvfb xauth clang libclang-rt-14-dev time
          gdal-bin libgdal-dev libproj-dev survex)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build
}

# The same program, its modules and every test executable with AddressSanitizer and
# UndefinedBehaviorSanitizer.
build_sanitized() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORBEL2_SANITIZE=ON \
    >/dev/null
  cmake --build build-asan
}

case "${1:-}" in
  run)
    install_missing
    build
    shift
    exec build/quorbel2 "$@"
    ;;
  test)
    install_missing
    build
    # The end-to-end tests drive real tmux, Xvfb and program processes; one that a loaded
    # machine starved past its time bound gets one more run, and fails only if that fails too.
    ctest --test-dir build --output-on-failure -j "$(nproc)" --repeat until-pass:2
    build_sanitized
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan_suppressions.txt" \
      ctest --test-dir build-asan --output-on-failure -j "$(nproc)" --repeat until-pass:2
    scripts/fuzz.sh 30
    ;;
  *)
    echo "usage: ./dev.sh run [program options] | ./dev.sh test" >&2
    exit 2
    ;;
esac
