#!/usr/bin/env bash
# Installs what is missing, builds the player and the bundled production, and plays it in
# a window with sound. Where no display can be opened, renders it headless to
# build/quillmarsh.mp4 instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/deps.sh
bash scripts/build.sh build
cd build
# The player ends an orderly run with exit code 3.
status=0
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  ./quillmarsh "$@" || status=$?
else
  echo "No display here: rendering the production to $root/build/quillmarsh.mp4"
  ./quillmarsh --record quillmarsh.mp4 "$@" || status=$?
fi
[ "$status" -eq 3 ] && exit 0
exit "$status"
