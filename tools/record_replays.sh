#!/usr/bin/env bash
# Records every replay in tests/fixtures/replays again from its input script, after a change
# to a stage or a component makes the replays drift on purpose.
# A replay NAME.json comes from NAME_script.json beside it, or from tests/fixtures/scripts/NAME.json;
# it runs as many frames as it holds hashes (one a second) on a new empty settings file.
# Usage: tools/record_replays.sh [BUILD_DIR] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
game="$build/torvund"
[ -x "$game" ] || { echo "no game binary at $game" >&2; exit 2; }
dir=tests/fixtures/replays
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in "$dir"/*.json; do
    case "$f" in *_script.json) continue;; esac
    names+=("$(basename "$f" .json)")
  done
fi
for name in "${names[@]}"; do
  replay="$dir/$name.json"
  script="$dir/${name}_script.json"
  [ -f "$script" ] || script="tests/fixtures/scripts/$name.json"
  [ -f "$script" ] || { echo "$name: no input script" >&2; exit 2; }
  read -r scene frames < <(python3 -c "import json,sys; r=json.load(open(sys.argv[1])); print(r['scene'], len(r['hashes'])*60)" "$replay")
  settings=$(mktemp -d)
  "$game" --headless --content content --scene "$scene" --frames "$frames" --input "$script" \
    --record "$replay.new" --settings "$settings/settings.json" >/dev/null
  mv "$replay.new" "$replay"
  rm -rf "$settings"
  echo "$name: $scene, $frames frames"
done
