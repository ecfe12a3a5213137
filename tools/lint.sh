#!/usr/bin/env bash
# Style checks over every folder, findings as errors: clang-format on every tracked C++ file,
# then clang-tidy (.clang-tidy) on every source file the build compiles, several at a time.
# Usage: tools/lint.sh [--fix] [--jobs N] [--format-only] [files...]
#   --fix          reformat in place instead of checking; clang-tidy is not run
#   --jobs N       clang-tidy processes at once (default: the number of processors)
#   --format-only  clang-format alone (quick, before a commit)
#   files          only these files; clang-tidy runs on those that are sources of the build
# clang-tidy reads the compile commands of the build folder ($TORVUND_BUILD_DIR, default
# build/), configuring the default preset there if it has none. The fuzz targets are built
# only by tools/fuzz.sh, so clang-tidy does not see them (clang-format does).
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
format_only=0
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
    --fix) fix=1; shift ;;
    --format-only) format_only=1; shift ;;
    --jobs) jobs=$2; shift 2 ;;
    --) shift; break ;;
    -*) echo "lint: unknown option $1" >&2; exit 64 ;;
    *) break ;;
  esac
done
files=("$@")
all=0
if [ ${#files[@]} -eq 0 ]; then
  all=1
  # Tracked files still there (a deletion not yet committed is no file to check).
  mapfile -t files < <(git ls-files '*.cpp' '*.hpp' '*.h' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
fi

if [ $fix -eq 1 ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
echo "lint: clang-format on ${#files[@]} files"
clang-format --dry-run --Werror "${files[@]}"
[ $format_only -eq 1 ] && exit 0

build=${TORVUND_BUILD_DIR:-build}
[ -f "$build/compile_commands.json" ] || cmake --preset default >/dev/null
# The build's own sources, as paths relative to here.
# CMake writes absolute paths, one "file" key a line.
mapfile -t compiled < <(sed -n "s|^ *\"file\": \"$PWD/\(.*\)\",\{0,1\}\$|\1|p" "$build/compile_commands.json" | sort -u)
declare -A in_build
for f in "${compiled[@]}"; do in_build[$f]=1; done
sources=()
for f in "${files[@]}"; do
  [ -n "${in_build[$f]:-}" ] && sources+=("$f")
done
if [ $all -eq 1 ]; then
  # Every source the build compiles must be tracked here, so nothing escapes the check.
  for f in "${compiled[@]}"; do [ -f "$f" ] || { echo "lint: $f is in the build but missing" >&2; exit 1; }; done
fi
[ ${#sources[@]} -eq 0 ] && exit 0

echo "lint: clang-tidy on ${#sources[@]} sources, $jobs at a time"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
start=$SECONDS
# Each file's findings go to a log of its own, so parallel runs do not mix their lines.
# -Wno-error: the compiler's warnings are the build's to judge (CI builds with -Werror); a
# build folder of the ci preset would otherwise turn clang's own extra warnings into errors
# here that no check of .clang-tidy asked for.
printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -I{} sh -c '
  log="$3/$(printf %s "$2" | tr / _).log"
  clang-tidy -p "$1" --quiet --extra-arg=-Wno-error --warnings-as-errors="*" "$2" >"$log" 2>&1 ||
    printf "%s\n" "$2" >>"$3/failed"
' _ "$build" {} "$logs"
for log in "$logs"/*.log; do
  grep -vE '^[0-9]+ (warning|error)s? generated\.$|^Suppressed [0-9]+ warnings' "$log" || true
done
if [ -f "$logs/failed" ]; then
  findings=$(cat "$logs"/*.log | grep -oE '^[^ ]+:[0-9]+:[0-9]+: (warning|error): .*' | sort -u | wc -l)
  echo "lint: clang-tidy found $findings problems in $(wc -l <"$logs/failed") sources ($((SECONDS - start)) s)" >&2
  exit 1
fi
echo "lint: clang-tidy clean ($((SECONDS - start)) s)"
