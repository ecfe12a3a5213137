#!/usr/bin/env bash
# Builds and runs the benchmarks (bench/) and writes bench/RESULTS.md: the machine, then every
# figure beside the baseline it was measured against in the same run. One command:
#
#   bash tools/bench.sh                      everything (a few minutes)
#   bash tools/bench.sh --benchmark_filter=Stage   a part (RESULTS.md then holds only that part)
#
# Arguments go to the benchmark binary. The build is $TORVUND_BENCH_BUILD or build-bench
# (release with debug info, like the game players get from tools/play.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TORVUND_BENCH_BUILD:-build-bench}
bash tools/install-deps.sh
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVUND_TESTS=OFF -DTORVUND_BENCH=ON
fi
cmake --build "$build" -j "$(nproc)" --target torvund_bench torvund
json="$build/bench.json"
"$build/torvund_bench" --benchmark_out="$json" --benchmark_out_format=json "$@"

out=bench/RESULTS.md
cpu=$(lscpu 2>/dev/null | sed -n 's/^Model name: *//p' | head -1)
{
  echo "# Benchmark results"
  echo
  echo "Written by \`bash tools/bench.sh\`; do not edit by hand. Every ratio is measured against its"
  echo "baseline in the same run, so it holds on another machine better than the times do."
  echo
  echo "## Machine"
  echo
  echo "- when: $(jq -r '.context.date' "$json")"
  echo "- processor: ${cpu:-unknown}, $(jq -r '.context.num_cpus' "$json") logical cores as seen by the run"
  echo "- system: $(uname -sr); compiler: $(c++ --version | head -1)"
  echo "- build: $(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt"); load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$out"

# table TITLE NOTE NAME-REGEX "column:counter;column:counter;..."
table() {
  local title=$1 note=$2 prefix=$3 cols=$4
  local head="| benchmark |" rule="|---|" pick=""
  local parts
  IFS=';' read -ra parts <<<"$cols"
  for c in "${parts[@]}"; do
    head+=" ${c%%:*} |"
    rule+="---:|"
    pick+=", (.counters[\"${c#*:}\"] // .[\"${c#*:}\"] // null | if type == \"number\" then (if . >= 100 then round elif . >= 1 then (. * 100 | round / 100) else (. * 1000 | round / 1000) end) else . end)"
  done
  local rows
  rows=$(jq -r --arg p "$prefix" ".benchmarks[] | select(.name | test(\$p)) | select(.error_occurred != true)
    | [(.name + (if (.label // \"\") != \"\" then \" (\" + .label + \")\" else \"\" end))$pick]
    | map(tostring) | \"| \" + join(\" | \") + \" |\"" "$json")
  local errors
  errors=$(jq -r --arg p "$prefix" '.benchmarks[] | select(.name | test($p)) | select(.error_occurred == true)
    | "- " + .name + ": " + .error_message' "$json")
  [ -z "$rows" ] && [ -z "$errors" ] && return 0
  {
    echo
    echo "## $title"
    echo
    echo "$note"
    echo
    if [ -n "$rows" ]; then
      echo "$head"
      echo "$rule"
      echo "$rows"
    fi
    [ -z "$errors" ] || { echo; echo "$errors"; }
  } >>"$out"
}

table "Physics: the engine against raw Box2D" \
  "The same bodies in both worlds, stepped alternately. frame=1: a whole Engine::run_frame of one step; frame=0: PhysicsWorld::step alone. ratio = engine / raw; identical = both ended in the same poses." \
  "^BM_Step" "engine ms:engine_ms;raw ms:raw_ms;ratio:ratio;identical:identical"
table "Queries: the engine against raw Box2D" "Per call, over a settled pile of 1,000 crates." \
  "^BM_(RayCast|OverlapCircle)" "engine ns:engine_ns;raw ns:raw_ns;ratio:ratio;mismatches:mismatches"
table "The busiest shipped stage, headless" \
  "The playable scene with the most bodies, 600 frames. share = time / 16.7 ms (the aim: under 0.25 on two cores). times=10: every moving root object copied nine more times; ratio = its median / the stage's as shipped." \
  "^BM_BusiestStage" "bodies:bodies;median ms:median_ms;p99 ms:p99_ms;share (median):share_median;share (p99):share_p99;ratio:ratio"
table "Drawing with SDL's software renderer" \
  "640x360. engine: the frame built from the scene and painted; raw: SDL_RenderCopy of the same sprites. ratio = engine / raw." \
  "^BM_SoftwareDrawing" "engine ms:engine_ms;raw ms:raw_ms;ratio:ratio;sprites at 60 fps:sprites_at_60fps"
table "Start-up and a stage load" \
  "Start-up: content read, engine made, the title (build index 0) loaded, run and drawn once. Both in frames of 16.7 ms." \
  "^BM_StartUpAndStageLoad" "start-up ms:startup_ms;in frames:startup_frames;stage load ms:stage_load_ms;in frames:stage_load_frames"
table "Peak memory" \
  "The game binary on the busiest stage for 30 s of frames against the same binary printing its version. The aim: under 200 MB." \
  "^BM_PeakMemory" "peak MB:peak_MB;bare MB:bare_MB;ratio:ratio;share of 200 MB:share_of_200MB"
table "Files at the caps" \
  "Each file through the game binary (read, checked, built, 60 frames or refused, exit), as docs/stress.md lists the caps. exit: 0 ran, 2 refused with one line. ratio = the run / nlohmann's plain parse of the same text in the benchmark (files of 0.5 MB or more); bare = the binary printing its version. The aim: a few seconds and a few hundred MB." \
  "^BM_(FileAtTheCap|PadMappingsAtTheCap)" "file MB:file_MB;exit:exit;seconds:seconds;parse s:parse_seconds;ratio:ratio;peak MB:peak_MB;bare MB:bare_MB"
echo "wrote $out"
