#!/usr/bin/env bash
# scripts/build.sh DIR [cmake options...]: configures DIR with the options given (every
# time, so a reused folder never keeps stale options) and builds it.
set -euo pipefail
dir=$1; shift
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
