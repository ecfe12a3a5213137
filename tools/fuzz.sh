#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, clang with AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for a given time or number of executions. docs/stress.md tells more.
#
#   tools/fuzz.sh                     every target for 60 s
#   tools/fuzz.sh --time 5            every target for 5 s (what CI runs)
#   tools/fuzz.sh --runs 10000000     every target for 10 million executions (the long run)
#   tools/fuzz.sh --time 600 scene    one target (names: fuzz/fuzz_NAME.cpp)
#
# Inputs that grow coverage are kept in BUILD/fuzz/corpus/NAME, so later runs start further
# on; the shipped files seed it (BUILD/fuzz/seeds/NAME, copied at build time). A crash, leak,
# sanitizer report, an input slower than the timeout, or an error that is not one line naming
# the file leaves its input in BUILD/fuzz/findings/ and the script fails. Inputs may be as
# long as the loader's cap, and a few bytes may stand for a file at the cap (fuzz_support.hpp).
# Replay one with: BUILD/fuzz/fuzz_NAME FILE. BUILD is $TORVUND_FUZZ_BUILD or build-fuzz;
# $TORVUND_JOBS caps the build's parallel jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-max_total_time=60)
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) mode=(-max_total_time="$2"); shift 2 ;;
    --runs) mode=(-runs="$2"); shift 2 ;;
    -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 64 ;;
    *) targets+=("$1"); shift ;;
  esac
done

build=${TORVUND_FUZZ_BUILD:-build-fuzz}
bash tools/install-deps.sh
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTORVUND_FUZZ=ON -DTORVUND_TESTS=OFF -DTORVUND_BENCH=OFF
fi
cmake --build "$build" -j "${TORVUND_JOBS:-$(nproc)}"

if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do
    n=$(basename "$f" .cpp)
    targets+=("${n#fuzz_}")
  done
fi

# The targets write every input to a file; on tmpfs that costs no disk (and fsync is free).
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
findings="$build/fuzz/findings"
mkdir -p "$findings"
failed=()
for t in "${targets[@]}"; do
  bin="$build/fuzz/fuzz_$t"
  [ -x "$bin" ] || { echo "fuzz.sh: no target $t ($bin)" >&2; exit 64; }
  corpus="$build/fuzz/corpus/$t"
  mkdir -p "$corpus"
  extra=()
  case "$t" in sprite|sound|gamecontrollerdb) ;; *) extra+=(-dict=fuzz/json.dict) ;; esac
  # The longest input is the loader's own cap on its file (docs/stress.md).
  case "$t" in
    input_script|replay) max_len=$((8 << 20)) ;;  # see kLongest in their targets
    bindings|settings) max_len=$((1 << 20)) ;;
    gamecontrollerdb) max_len=$((8 << 20)) ;;
    sprite|sound) max_len=$((1 << 20)) ;;  # the decoders' time grows with the picture, not the cap
    *) max_len=$((16 << 20)) ;;
  esac
  log="$build/fuzz/$t.log"
  echo "== fuzz_$t ${mode[*]}"
  # Leaks are checked at exit of each input; -timeout and -rss_limit_mb catch runaway files:
  # a file at the cap takes a second natively and some under the instrumentation, so an input
  # past 30 s is a loader slower than its input.
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$bin" "${mode[@]}" -timeout=30 -rss_limit_mb=2048 -max_len="$max_len" -print_final_stats=1 \
      -artifact_prefix="$findings/$t-" "${extra[@]}" "$corpus" "$build/fuzz/seeds/$t" >"$log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$log" | tail -2 || true
  else
    echo "fuzz_$t FAILED: see $log and $findings/" >&2
    tail -40 "$log" >&2
    failed+=("$t")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz.sh: findings in: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz.sh: every target ran clean"
