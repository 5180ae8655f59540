#!/usr/bin/env bash
# Builds and runs the whole test suite: the plain build, every benchmark once briefly, the
# same suite under AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of
# every fuzz target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/deps.sh

bash scripts/build.sh build -DQM_SANITIZE=OFF -DQM_BENCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd build && ctest --output-on-failure -j "$(nproc)")
bash scripts/bench.sh build --quick

bash scripts/build.sh build-asan -DQM_SANITIZE=ON -DQM_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j "$(nproc)")

CC=clang CXX=clang++ bash scripts/build.sh build-fuzz -DQM_FUZZ=ON
bash scripts/fuzz.sh build-fuzz "${QM_FUZZ_SECONDS:-20}"
