#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config
  libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core
  clang libclang-rt-dev  # clang and its sanitizer and libFuzzer runtimes: tools/fuzz.sh
  python3  # the tools that write pages and record replays, and their checks
  clang-format clang-tidy  # tools/lint.sh
  desktop-file-utils appstream  # the validators of the installed desktop files: tests/e2e/install_test.cpp
  xvfb jq)  # tools/bench.sh: an X server without a GPU for the windowed runs, and the results' tables
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
