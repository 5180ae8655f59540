#!/usr/bin/env bash
# scripts/bench.sh BUILD_DIR [--quick]: runs every benchmark program of the build. --quick
# runs each case once, briefly, only to show that every benchmark still builds and runs
# (the test command does this); without it the figures are measured properly.
set -euo pipefail
build=$(cd "$1" && pwd)
quick=${2:-}
status=0
for bin in "$build"/bench/bench_*; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin")
  if [ "$quick" = "--quick" ]; then
    if (cd "$build" && "$bin" --benchmark_min_time=0.001 >"$build/bench/$name.log" 2>&1); then
      echo "bench $name: runs"
    else
      echo "bench $name: FAILED"; tail -n 30 "$build/bench/$name.log"; status=1
    fi
  else
    (cd "$build" && "$bin") || status=1
  fi
done
exit $status
