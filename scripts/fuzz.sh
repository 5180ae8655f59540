#!/usr/bin/env bash
# scripts/fuzz.sh BUILD_DIR SECONDS: runs every fuzz target for a bounded time, from the
# seeds in fuzz/corpus/<target>/ when there are any. Any crash fails the run.
set -euo pipefail
build=$(cd "$1" && pwd); seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for bin in "$build"/fuzz/fuzz_*; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin")
  corpus="$work/$name"; mkdir -p "$corpus"
  seeds="$root/fuzz/corpus/$name"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
  if (cd "$work" && "$bin" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
        -print_final_stats=0 "$corpus" >"$work/$name.log" 2>&1); then
    echo "fuzz $name: ok ($(grep -c '' "$corpus"/* 2>/dev/null | wc -l) corpus files)"
  else
    echo "fuzz $name: FAILED"; tail -n 60 "$work/$name.log"; status=1
  fi
done
exit $status
