#!/usr/bin/env bash
# Layering: the include lines of the tracked sources keep the arrows pointing down.
#   - platform/ includes no game folder, no game_kit/ and no app/ (it knows no game component);
#   - inside platform/, only backend/ includes backend/ (the engine reaches the devices through
#     interfaces the backend implements), and render/ includes no ui/ (the widgets draw through
#     render, not the other way round);
#   - game_kit/ and the game folders include no app/ (app/ wires them together);
#   - SDL's headers appear only in platform/backend/ and app/ among the code that ships
#     (platform/, game_kit/, the game folders, tools/). Tests, benchmarks and fuzz targets may
#     use SDL directly: to drive the backend's SDL adapters with SDL's own events, or to check
#     what the game and its tools write with an independent decoder.
# The game folders are the ones CMakeLists.txt builds into the game library. Prints every
# offending line as FILE:LINE: text and exits 1 if there is one.
# Usage: tools/check_layers.sh
set -euo pipefail
cd "$(dirname "$0")/.."

game_folders=$(sed -n 's/^torvund_sources(GAME_SOURCES \(.*\))$/\1/p' CMakeLists.txt)
if [ -z "$game_folders" ]; then
  echo "check_layers: cannot find the game folders in CMakeLists.txt" >&2
  exit 2
fi
game_alternation=$(echo "$game_folders" | tr ' ' '|')

failed=0
# $1: what is wrong, $2: extended regex of the include, $3...: git pathspecs to look in.
forbid() {
  local what=$1 pattern=$2
  shift 2
  local hits
  hits=$(git ls-files -z -- "$@" | xargs -0 -r grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*$pattern" || true)
  if [ -n "$hits" ]; then
    echo "$what:"
    echo "$hits" | sed 's/^/  /'
    failed=1
  fi
}

sources=('*.cpp' '*.hpp' '*.h')
in_folders() {
  local out=() f s
  for f in "$@"; do
    for s in "${sources[@]}"; do out+=("$f/$s"); done
  done
  printf '%s\n' "${out[@]}"
}

mapfile -t platform_files < <(in_folders platform)
mapfile -t game_files < <(in_folders $game_folders)
mapfile -t shipped_files < <(in_folders platform $game_folders tools)

forbid "platform/ includes the game or app/" "[\"<]($game_alternation|app)/" "${platform_files[@]}"
forbid "platform/ outside backend/ includes backend/" "[\"<]platform/backend/" "${platform_files[@]}" \
  ':(exclude)platform/backend/*'
mapfile -t render_files < <(in_folders platform/render)
forbid "platform/render/ includes platform/ui/" "[\"<]platform/ui/" "${render_files[@]}"
forbid "a game folder includes app/" "[\"<]app/" "${game_files[@]}"
forbid "SDL outside platform/backend/ and app/" "[\"<](SDL2/)?SDL[A-Za-z0-9_]*\\.h[\">]" \
  "${shipped_files[@]}" ':(exclude)platform/backend/*'

if [ $failed -ne 0 ]; then
  echo "check_layers: the layers above are crossed (see the top of tools/check_layers.sh)" >&2
  exit 1
fi
echo "check_layers: platform/, game_kit/, the game folders and SDL keep to their layers"
