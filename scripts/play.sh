#!/usr/bin/env bash
# Installs what is missing, builds everything and lists what was built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/deps.sh
bash scripts/build.sh build
echo "Built in $root/build:"
for f in build/quillmarsh build/qmpack build/tests/test_* build/bench/bench_*; do
  [ -x "$f" ] && echo "  $f"
done
true
