#!/usr/bin/env bash
# The soak: the game plays by itself, headless, under AddressSanitizer, UndefinedBehaviorSanitizer
# and LeakSanitizer, with random but seeded input, through every playable scene of the build
# order again and again (docs/stress.md). It fails on any sanitizer report, on a leak at exit,
# on a content error, and when the heap keeps growing after warm-up.
#
#   tools/soak.sh                     one hour of game time (as fast as it runs), seed 1
#   tools/soak.sh --seconds 900       a quarter of an hour (what CI runs)
#   tools/soak.sh --seed 7            another walk of random input
#   tools/soak.sh --window-frames 0   no windowed run after it
#
# Then the window path: stage 1's scripted route played in a window on a virtual X display
# (xvfb-run; skipped with a note when there is none), SDL's software renderer, the dummy sound
# device, for --window-frames frames (default 1200, 20 s), under the same sanitizers, with the
# suppressions of tests/stress/lsan.supp for what the system's libraries keep at exit.
#
# Builds the "asan" preset (build-asan/) unless TORVUND_SOAK_BINARY names a sanitizer build of
# the game to use instead. The state dump with the memory samples lands in build-asan/soak.json
# (or $TORVUND_SOAK_DUMP). $TORVUND_JOBS caps the build's parallel jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=3600
seed=1
window_frames=1200
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --window-frames) window_frames="$2"; shift 2 ;;
    -h|--help) sed -n '2,21p' "$0"; exit 0 ;;
    *) echo "soak.sh: unknown argument $1" >&2; exit 64 ;;
  esac
done

binary=${TORVUND_SOAK_BINARY:-}
if [ -z "$binary" ]; then
  bash tools/install-deps.sh
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "${TORVUND_JOBS:-$(nproc)}" --target torvund
  binary=build-asan/torvund
fi
dump=${TORVUND_SOAK_DUMP:-build-asan/soak.json}
mkdir -p "$(dirname "$dump")"

echo "soak: $seconds s of game time, seed $seed, $binary"
start=$(date +%s)
# halt_on_error everywhere: one report is a failed soak. Leaks are checked at exit.
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS=exitcode=23:suppressions="$PWD/tests/stress/lsan.supp" \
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

[ "$window_frames" -gt 0 ] || exit 0
if ! command -v xvfb-run >/dev/null; then
  echo "soak: no xvfb-run here (Debian package xvfb): the window path was not soaked"
  exit 0
fi
echo "soak: the window path, $window_frames frames of stage 1's route on a virtual display"
# No GL: the drivers' leaks come from libraries unloaded before the report, with no name left
# to suppress them by; the software renderer is what a machine without a GPU uses anyway.
# A data folder of its own: the player's bindings and pad mappings stay out of it.
data_home=$(mktemp -d)
trap 'rm -rf "$data_home"' EXIT
xvfb-run -a env XDG_DATA_HOME="$data_home" SDL_FRAMEBUFFER_ACCELERATION=0 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=exitcode=23:suppressions="$PWD/tests/stress/lsan.supp" \
  "$binary" --windowed --frames "$window_frames" --seed "$seed" --settings "$data_home/settings.json" \
  --input tests/fixtures/scripts/stage1_route.json && code=0 || code=$?
if [ "$code" -ne 0 ]; then
  case "$code" in
    2) echo "soak: FAILED: the windowed run could not load its scene or script" >&2 ;;
    23) echo "soak: FAILED: memory leaked at exit of the windowed run" >&2 ;;
    *) echo "soak: FAILED: the windowed run ended with code $code (a sanitizer report or a crash)" >&2 ;;
  esac
  exit 1
fi
echo "soak: the window path ran clean"
