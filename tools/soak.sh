#!/usr/bin/env bash
# The soak: the game plays by itself, headless, under AddressSanitizer, UndefinedBehaviorSanitizer
# and LeakSanitizer, with random but seeded input, through every playable scene of the build
# order again and again (docs/stress.md). It fails on any sanitizer report, on a leak at exit,
# on a content error, and when the heap keeps growing after warm-up.
#
#   tools/soak.sh                     one hour of game time (as fast as it runs), seed 1
#   tools/soak.sh --seconds 900       a quarter of an hour (what CI runs)
#   tools/soak.sh --seed 7            another walk of random input
#
# Builds the "asan" preset (build-asan/) unless TORVUND_SOAK_BINARY names a sanitizer build of
# the game to use instead. The state dump with the memory samples lands in build-asan/soak.json
# (or $TORVUND_SOAK_DUMP).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=3600
seed=1
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    *) echo "soak.sh: unknown argument $1" >&2; exit 64 ;;
  esac
done

binary=${TORVUND_SOAK_BINARY:-}
if [ -z "$binary" ]; then
  bash tools/install-deps.sh
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$(nproc)" --target torvund
  binary=build-asan/torvund
fi
dump=${TORVUND_SOAK_DUMP:-build-asan/soak.json}
mkdir -p "$(dirname "$dump")"

echo "soak: $seconds s of game time, seed $seed, $binary"
start=$(date +%s)
# halt_on_error everywhere: one report is a failed soak. Leaks are checked at exit.
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=exitcode=23 \
  "$binary" --headless --soak "$seconds" --seed "$seed" --dump "$dump" && code=0 || code=$?
echo "soak: exit code $code after $(( $(date +%s) - start )) s; samples in $dump"
if [ "$code" -ne 0 ]; then
  case "$code" in
    1) echo "soak: FAILED: memory kept growing (see 'soak' in $dump)" >&2 ;;
    2) echo "soak: FAILED: a scene could not be loaded" >&2 ;;
    23) echo "soak: FAILED: memory leaked at exit" >&2 ;;
    *) echo "soak: FAILED: a sanitizer report or a crash" >&2 ;;
  esac
  exit 1
fi
