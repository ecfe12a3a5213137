#!/usr/bin/env bash
# Builds and runs the benchmarks (bench/) and writes bench/RESULTS.md: the machine, how it was
# measured, then every figure beside the baseline it was measured against in the same run.
#
#   bash tools/bench.sh                              everything (about a quarter of an hour)
#   bash tools/bench.sh --benchmark_filter=Stage     a part (RESULTS.md then holds only that part)
#
# Arguments go to the benchmark binary. The build is $TORVUND_BENCH_BUILD or build-bench
# (release with debug info, like the game players get from tools/play.sh). The run is pinned
# to two processors, $TORVUND_BENCH_CPUS (default 0,1), the budget's machine; the game binary
# the benchmarks start inherits that. The windowed benchmarks need an X server: without
# $DISPLAY, an Xvfb of 1920x1080 is started for the run (the window then opens at twice the
# logical screen, as on a desktop of that size), and Xvfb has no GPU, the case the software
# drawing is for.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TORVUND_BENCH_BUILD:-build-bench}
cpus=${TORVUND_BENCH_CPUS:-0,1}
bash tools/install-deps.sh
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVUND_TESTS=OFF -DTORVUND_BENCH=ON
fi
cmake --build "$build" -j "${TORVUND_BENCH_JOBS:-4}" --target torvund_bench torvund

xvfb_pid=""
cleanup() { [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  for n in $(seq 90 120); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    export DISPLAY=":$n"
    break
  done
fi
# No sound card in a benchmark: SDL's dummy output keeps the mixing thread's cost in.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

json="$build/bench.json"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$cpus")
"${pin[@]}" "$build/torvund_bench" --benchmark_out="$json" --benchmark_out_format=json "$@"

out=bench/RESULTS.md
cpu=$(lscpu 2>/dev/null | sed -n 's/^Model name: *//p' | head -1)
drawing=$(jq -r '[.benchmarks[] | select(.name | test("^BM_StartUpToTheTitle")) | .label // empty][0] // "not measured"' "$json")
{
  echo "# Benchmark results"
  echo
  echo "Written by \`bash tools/bench.sh\`; do not edit by hand. Every ratio is measured against its"
  echo "baseline in the same run, so it holds on another machine better than the times do."
  echo
  echo "## Machine and method"
  echo
  echo "- when: $(jq -r '.context.date' "$json")"
  echo "- processor: ${cpu:-unknown}; the run pinned to processors $cpus (\`taskset\`), so every figure is a two-core machine's"
  echo "- system: $(uname -sr); compiler: $(c++ --version | head -1)"
  echo "- build: $(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt"); load average before: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo "- windowed runs: ${DISPLAY:+DISPLAY $DISPLAY, }the game's own choice of drawing: $drawing"
  echo
  echo "Other work shares this machine, so benchmarks repeat and quote medians (the rows below are"
  echo "the medians of their repetitions); frame times are p50 and p99 of every frame of a run, in the game thread's CPU time."
  echo "Start-up, CPU share and memory are measured from outside the game's process."
} >"$out"

# table TITLE NOTE NAME-REGEX "column:counter;column:counter;..."
# One row per benchmark: the median of its repetitions where it has several.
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
    | select(.run_type != \"aggregate\" or .aggregate_name == \"median\")
    | [((.run_name // .name) | gsub(\"/(iterations|repeats):[0-9]+|/manual_time\"; \"\"))
       + (if .aggregate_name == \"median\" then \" (median of \" + (.repetitions | tostring) + \")\" else \"\" end)
       + (if (.label // \"\") != \"\" then \", \" + .label else \"\" end)$pick]
    | map(tostring) | \"| \" + join(\" | \") + \" |\"" "$json")
  local errors
  errors=$(jq -r --arg p "$prefix" '.benchmarks[] | select(.name | test($p)) | select(.error_occurred == true)
    | "- " + .name + ": " + .error_message' "$json" | sort -u)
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

costliest=$(jq -r '[.benchmarks[] | select(.name | test("^BM_StageRoute/")) | select(.aggregate_name == "median")]
  | max_by(.drawn_p99_ms) | .run_name // empty' "$json" | sed -E 's#^BM_StageRoute/([^/]+).*#\1#')

table "A stage's frame: every route, drawn and headless" \
  "Each scripted route of tests/fixtures/scripts that starts in the build order (a stage, or the title card before one), played frame by frame twice: headless (the game's logic) and drawn every frame on SDL's software renderer into the 640x360 frame in the game's own formats (what the window shows without a GPU; the window then only copies it to the screen, counted in the windowed run below). Frame times are the game thread's CPU time (other work shares this machine; the slices in which the game was not running at all would land on whichever frame they hit); drawn wall p99 beside them. share = drawn time / 16.7 ms; the aim: p99 under 0.25 (4 ms). The costliest route, by drawn p99: ${costliest:-none}." \
  "^BM_StageRoute/" "drawn p50 ms:drawn_p50_ms;drawn p99 ms:drawn_p99_ms;headless p50 ms:headless_p50_ms;headless p99 ms:headless_p99_ms;drawn / headless (p99):drawn_over_headless_p99;share (p99):share_p99;drawn wall p99 ms:drawn_wall_p99_ms"
table "Ten times the enemies" \
  "The costliest route whose stage places enemies, with every enemy of its stage (root objects tagged \"Enemy\") placed ten times, a little apart; ratio = p99 / the same route as shipped, measured in the same run." \
  "^BM_TenTimesTheEnemies" "enemies:enemies;drawn p50 ms:drawn_p50_ms;drawn p99 ms:drawn_p99_ms;headless p99 ms:headless_p99_ms;drawn p99 / shipped:p99_over_shipped;headless p99 / shipped:headless_p99_over_shipped;share (p99):share_p99"
table "The whole game, title to title" \
  "The whole game's recorded run (tests/fixtures/replays/whole_game.json: every chapter's route, one after another) drawn every frame as above, once: the run's p50 and p99, its busiest scene (the highest drawn p99 of the scenes it passes through) and that scene's share of the 16.7 ms frame, and the most objects alive at once; ratio = the busiest scene's p99 / the whole run's." \
  "^BM_WholeGame" "drawn p50 ms:drawn_p50_ms;drawn p99 ms:drawn_p99_ms;busiest p50 ms:busiest_p50_ms;busiest p99 ms:busiest_p99_ms;busiest / run (p99):busiest_over_run_p99;share (busiest p99):busiest_share_p99;most objects:most_objects"
table "Drawing: the engine against raw SDL_RenderCopy" \
  "Ground enemies' sprites (36 px at the game's scale, overlapping on a grid) on the 640x360 frame in memory. engine: the frame built from the scene and painted; raw: one SDL_RenderCopy per sprite of the very rectangles the engine drew, from a texture in the frame's format, onto the same frame; taken in turns, medians of the thread's CPU time. The aim: 5000 sprites under 8 ms." \
  "^BM_SoftwareDrawing" "engine ms:engine_ms;raw ms:raw_ms;ratio:ratio;sprites at 60 fps:sprites_at_60fps"
table "Motion between physics steps" \
  "The costliest route: of the frames in which a body (or the main camera) was moving, those in which it stood still, showing a pose twice, as the simulation places it (50 steps a second in 60 frames) and as drawing places it (blended between the last two steps)." \
  "^BM_Glide" "body frames moving:body_frames_moving;repeated, simulated %:sim_repeats_pct;repeated, drawn %:drawn_repeats_pct;camera frames moving:camera_frames_moving;camera repeated, simulated %:camera_sim_repeats_pct;camera repeated, drawn %:camera_drawn_repeats_pct"
table "Start-up to the first title frame, in a window" \
  "From outside: the game binary started in a window with the title, timed from the fork to its diagnostic line saying the first frame was handed to the screen (TORVUND_DEBUG_LOG). The aim: under 0.3 s." \
  "^BM_StartUpToTheTitle" "first frame ms:first_frame_ms;in frames:in_frames;share of 0.3 s:share_of_300ms;peak MB:peak_MB"
table "Playing a stage in a window" \
  "From outside: the costliest route played in a window at 60 frames a second (up to 20 s of it), the whole process's CPU time (every thread: drawing, the copy to the window, sound mixing) over the wall time, and its peak resident memory against the same binary printing its version. The aims: at most 0.25 of a core, under 200 MB." \
  "^BM_WindowedStage" "wall s:wall_s;share of a core:share_of_a_core;cpu ms a frame:cpu_ms_per_frame;peak MB:peak_MB;bare MB:bare_MB;share of 200 MB:share_of_200MB"
table "Physics: the engine against raw Box2D" \
  "The same crates in both worlds, stepped in turns, 250 steps from fresh worlds in each repetition. frame=1: a whole Engine::run_frame of one step; frame=0: PhysicsWorld::step alone. ratio = engine / raw; the aim: at most 1.1 at 500 and 1000. A pose or a trigger count that differs from raw Box2D makes the benchmark an error instead of a row." \
  "^BM_Step" "engine ms:engine_ms;raw ms:raw_ms;ratio:ratio;trigger begins:trigger_begins"
table "Queries: the engine against raw Box2D" "Per call, over a settled pile of 1,000 crates." \
  "^BM_(RayCast|OverlapCircle)" "engine ns:engine_ns;raw ns:raw_ns;ratio:ratio;mismatches:mismatches"
table "A deep chain of objects" \
  "3,000 objects each with a component that has every per-frame moment, each the child of the one before, against the same objects side by side; ratio = chain / flat." \
  "^BM_DeepChain" "chain ms a frame:chain_ms;flat ms a frame:flat_ms;ratio:ratio"
table "Finding an object by name" \
  "A scene of n objects (the stage's first 41 with \"Contador\" among them, then n ghosts); per look-up of \"Contador\", \"MenuGameOver(Clone)\" and \"MenuPausa(Clone)\" (neither open), as every graveyard ghost asks each frame. index: World::find; walk: every object's name compared, what World::find did before it kept an index. ratio = index / walk; frame ms: the three look-ups of every object once." \
  "^BM_FindByName" "index ns:index_ns;walk ns:walk_ns;ratio:ratio;frame ms, index:frame_ms_index;frame ms, walk:frame_ms_walk"
table "A long graveyard night" \
  "The graveyard with its countdown held off and the hero kept alive for 120 s of frames, with extra ghost generators (one ghost every 1 to 2 s each) beside the stage's own. Every ghost asks for the countdown and the open menus by name each frame. Over the last 10 s every fourth frame drawn, the others headless (a frame apart); ratio = drawn p50 / the shipped night's (generators:0) in the same run." \
  "^BM_LongGraveyardNight" "ghosts at the end:ghosts;headless p50 ms:headless_p50_ms;headless p99 ms:headless_p99_ms;drawn p50 ms:drawn_p50_ms;drawn p99 ms:drawn_p99_ms;drawn / headless (p50):drawn_over_headless_p50;drawn p50 / shipped:p50_over_shipped;share (p99):share_p99"
table "The citadel's spawners for three minutes" \
  "The inner keep with the hero held in reach of its spinner window and kept alive for 180 s of frames; extra: that many more of each spawner kind (bolt vents both ways, spinner, riser and eye vents, the turret, the punching tree) around him. Frame time over the last 10 s as a share of the 16.7 ms frame; copies: projectiles in the scene at the end; pile-up: the most copies in the last minute / the most in the first (about 1: nothing piles up)." \
  "^BM_CitadelSpawners" "copies at the end:copies;pile-up:pile_up;median ms:median_ms;p99 ms:p99_ms;share median:share_median;share p99:share_p99"
table "Files at the caps" \
  "Each file through the game binary (read, checked, built, 60 frames or refused, exit), as docs/stress.md lists the caps. exit: 0 ran, 2 refused with one line. ratio = the run / nlohmann's plain parse of the same text in the benchmark (files of 0.5 MB or more); bare = the binary printing its version. The aim: a few seconds and a few hundred MB." \
  "^BM_(FileAtTheCap|PadMappingsAtTheCap)" "file MB:file_MB;exit:exit;seconds:seconds;parse s:parse_seconds;ratio:ratio;peak MB:peak_MB;bare MB:bare_MB"
echo "wrote $out"
