#!/usr/bin/env bash
# Fresh machine to green tests: packages, configure, build, every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
preset=${TORVUND_PRESET:-default}
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset"
