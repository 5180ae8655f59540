#!/usr/bin/env bash
# Installs the Debian packages that quillmarsh needs to build, test and play, when missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang pkg-config          # build
  libsdl2-dev libxmp-dev libjpeg62-turbo-dev      # window, sound, module player, JPEG
  libgtest-dev libgmock-dev libbenchmark-dev      # tests and benchmarks
  libpixman-1-dev libclang-rt-14-dev              # benchmark reference, sanitizers for fuzzing
  ffmpeg openmpt123 xvfb                          # video export, second module player, headless X
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
