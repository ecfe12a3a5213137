#!/usr/bin/env bash
# Fresh machine to a running game: packages, configure, build, start. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake --preset default
cmake --build --preset default -j "$(nproc)" --target torvund
exec ./build/torvund "$@"
