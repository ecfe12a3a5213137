#!/usr/bin/env bash
# Style checks: clang-format on changed or given files, clang-tidy on the engine layer.
# Usage: tools/lint.sh [--fix] [files...]
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; shift; fi
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(git ls-files 'platform/*.cpp' 'platform/*.hpp' 'app/*.cpp' 'app/*.hpp')
fi
if [ $fix -eq 1 ]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run "${files[@]}"
fi
[ -f build/compile_commands.json ] || cmake --preset default >/dev/null
cpp=()
for f in "${files[@]}"; do case "$f" in *.cpp) cpp+=("$f");; esac; done
[ ${#cpp[@]} -eq 0 ] || clang-tidy -p build --quiet "${cpp[@]}"
