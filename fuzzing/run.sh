#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) in build-fuzz/ and runs them.
#   fuzzing/run.sh fuzz SECONDS [TARGET...]   each target for SECONDS, four at once; findings are kept
#   fuzzing/run.sh check [TARGET...]          each target once over its corpus, then 20 s, all at once
# Seeds: fuzzing/corpus/<target>/ (small hand-made files and every fixed finding) and the matching
# files of the baked package. New inputs that reach new code go to build-fuzz/corpus/<target>/;
# a crash, a time-out or a memory blow-up is kept in fuzzing/findings/<target>/ and fails the run.
# One allocation over 1 GB counts as a blow-up: the largest a well-formed input needs is a decoded
# picture of the largest texture side, 8192 by 8192 at 8 bytes a pixel, 512 MB.
# FUZZ_BUILD_DIR names another build folder (a long run keeps its binaries while work goes on).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${FUZZ_BUILD_DIR:-build-fuzz}
mode=$1
shift
seconds=600
if [ "$mode" = fuzz ]; then
  seconds=${1:-600}
  shift || true
fi

export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER:-ccache}
command -v ccache >/dev/null || unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER

# The package seeds come from the plain build's baked package.
if [ ! -d build/bin/game ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)" --target fw_assets
fi
CC=clang CXX=clang++ cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFW_FUZZ=ON \
      -DFW_BUILD_TESTS=OFF -DFW_BUILD_BENCH=OFF -DFW_BAKE_ASSETS=OFF >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzzing/targets/*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake --build "$out" -j "$(nproc)" --target "${targets[@]/#/fuzz_}" >"$out/build.log" 2>&1 || {
  tail -30 "$out/build.log"
  exit 1
}

package=$root/build/bin/game
# The package files that seed a target, and its dictionary.
seeds() {
  case $1 in
    atlas) find "$package" -name '*.xml' -path '*textures*' ;;
    bitmap_font) find "$package" -name '*.fnt' ;;
    particles) find "$package" -name '*.pex' ;;
    xml_data) find "$package/xml" "$package/application.xml" -name '*.xml' ;;
    picture) find "$package" \( -name '*.png' -o -name '*.jpg' \) -size -64k ;;
    picture_bands) find "$package" -name '*.png' -size -64k ;;
  esac
}
dictionary() {
  case $1 in
    save_json|server_reply|rate_prompt) echo "$root/fuzzing/json.dict" ;;
    atlas|bitmap_font|particles|xml_data) echo "$root/fuzzing/xml.dict" ;;
  esac
}

run_one() {
  local t=$1 mode=$2 seconds=$3
  local work=$root/$out/corpus/$t seed=$root/$out/seeds/$t findings=$root/fuzzing/findings/$t
  local log=$root/$out/logs/$t.log
  mkdir -p "$work" "$seed" "$findings" "$root/fuzzing/corpus/$t" "$(dirname "$log")"
  seeds "$t" | while read -r f; do cp -f "$f" "$seed/"; done
  local dict=() d
  d=$(dictionary "$t")
  [ -n "$d" ] && dict=(-dict="$d")
  local bin=$root/$out/bin/fuzz_$t common=(-artifact_prefix="$findings/" -print_final_stats=1 -rss_limit_mb=2048
                                                -timeout=25 -malloc_limit_mb=1024 "${dict[@]}")
  local status=0
  if [ "$mode" = check ]; then
    # Every kept input once, then a short run so a target that no longer builds or starts is seen.
    # The short run's random choices are fixed, so a check on a clean clone tries the same inputs in
    # the same order every time; finding new ones is the long run's job.
    "$bin" "${common[@]}" -runs=0 "$root/fuzzing/corpus/$t" "$seed" >"$log" 2>&1 &&
      "$bin" "${common[@]}" -seed=1 -max_total_time=20 "$work" "$root/fuzzing/corpus/$t" "$seed" >>"$log" 2>&1 || status=$?
  else
    "$bin" "${common[@]}" -max_total_time="$seconds" "$work" "$root/fuzzing/corpus/$t" "$seed" >"$log" 2>&1 || status=$?
  fi
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | awk '{print $2}')
  if [ $status -ne 0 ]; then
    echo "fuzz $t: FINDING after ${runs:-?} executions (kept in fuzzing/findings/$t/, log $out/logs/$t.log)"
    grep -m3 -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" | sed 's/^/  /'
    return 1
  fi
  echo "fuzz $t: ${runs:-?} executions, no finding"
}
export -f run_one seeds dictionary
export root package out

jobs=4
[ "$mode" = check ] && jobs=$(nproc)
failed=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$1" "$2" "$3"' _ {} "$mode" "$seconds" || failed=1
exit $failed
