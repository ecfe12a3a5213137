#!/usr/bin/env bash
# Takes the README's pictures of every chapter again, each a frame of its recorded route, after
# a change to a stage's look. Usage: tools/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build}/torvund"
[ -x "$game" ] || { echo "no game binary at $game" >&2; exit 2; }
# picture | scene | input script ("-" for none) | frame
shots=(
  "title|open_title_01|-|90"
  "stage_1|stage_1|tests/fixtures/scripts/stage1_route.json|1500"
  "stage_2|stage_2|tests/fixtures/scripts/stage2_route.json|2200"
  "stage_3|stage_3|tests/fixtures/scripts/stage3_route.json|3700"
  "graveyard|graveyard|tests/fixtures/scripts/graveyard_route.json|1500"
  "road|Transition4|tests/fixtures/scripts/road_route.json|1500"
  "boss1|boss1_arena|tests/fixtures/scripts/boss1_route.json|700"
  "citadel_1|citadel_1|tests/fixtures/scripts/citadel1_route.json|1500"
  "citadel_2|citadel_2|tests/fixtures/scripts/citadel2_route.json|1800"
  "boss2|boss2_arena|tests/fixtures/scripts/boss2_route.json|700"
  "boss3|boss3_arena|tests/fixtures/scripts/boss3_route.json|800"
  "boss4|boss4_arena|tests/fixtures/scripts/boss4_route.json|900"
)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for shot in "${shots[@]}"; do
  IFS='|' read -r name scene script frame <<<"$shot"
  input=()
  [ "$script" = "-" ] || input=(--input "$script")
  "$game" --headless --content content --scene "$scene" --frames "$frame" "${input[@]}" \
    --screenshot "docs/screenshots/$name.png" --at-frame "$frame" --settings "$tmp/$name.json" >/dev/null
  echo "docs/screenshots/$name.png: $scene, frame $frame"
done
