#!/usr/bin/env bash
# Frame budget: drives each level in the window on the software renderer and prints the median
# frame time (the work of a frame: input, simulation and drawing) per level, plus the launch times.
#
#   bash scripts/frame_budget.sh [BUILD_DIR] [options]
#     BUILD_DIR        a Release build tree (default build/release)
#     --cores LIST     CPU list for taskset (default 0,1: what a two-core machine gets)
#     --threads N      llvmpipe threads (LP_NUM_THREADS, default 2)
#     --frames N       frames per level (default 900: the drive to the first stop)
#     --size WxH       window size (default 1280x720)
#     --modes "1 2"    which modes to drive (default 1; mode two has five levels)
#     --levels "1 5"   only these levels
#     --repeat N       runs per level; the median of the runs' medians is printed (default 1)
#     --shots DIR      keep a screenshot of each level's last frame in DIR
#     --game "ARGS"    more options for the game, e.g. --game "--weather rain"
#
# Columns: the median frame time (wall clock), the first frame of the level after launch (game
# time: a frame limit steps the clock by 1/60 s), and the processor time of the whole run (game
# and X server, start-up included) per frame, which a busy machine disturbs far less than the wall
# clock. The machine's load average is printed beside each figure: on a shared machine the wall
# clock figures are only comparable when it is low.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/release
cores=0,1
threads=2
frames=900
size=1280x720
modes=1
levels=""
repeat=1
shots=""
game_args=()
if [[ $# -gt 0 && $1 != --* ]]; then
  build=$1
  shift
fi
while [[ $# -gt 0 ]]; do
  case $1 in
    --cores) cores=$2; shift 2 ;;
    --threads) threads=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --modes) modes=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    --shots) shots=$2; shift 2 ;;
    --game) read -r -a game_args <<<"$2"; shift 2 ;;
    *) echo "frame_budget: unknown option $1" >&2; exit 2 ;;
  esac
done

game=$build/src/citybus
if [[ ! -x $game ]]; then
  echo "frame_budget: no game at $game (build it with -DCMAKE_BUILD_TYPE=Release)" >&2
  exit 2
fi
if ! grep -q 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" 2>/dev/null; then
  echo "frame_budget: warning: $build is not a Release build; the figures will not compare" >&2
fi
command -v xvfb-run >/dev/null || { echo "frame_budget: needs xvfb-run (package xvfb)" >&2; exit 2; }

save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT

load() { cut -d' ' -f1 /proc/loadavg; }

# The game in a display of its own; another xvfb-run starting in the same instant can take the
# display number it picked, so a run without figures is tried again.
in_window() {
  local out attempt
  for attempt in 1 2 3; do
    out=$( { TIMEFORMAT='cpu seconds %U %S'; time LP_NUM_THREADS=$threads taskset -c "$cores" \
      xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --save-dir "$(mktemp -d -p "$save")" --size "$size" \
      --frame-times "${game_args[@]}" "$@"; } 2>&1 || true)
    grep -q 'frame time (work)' <<<"$out" && break
    sleep 1
  done
  echo "$out"
}

# One run; prints "median first_frame_ms cpu_ms_per_frame".
run_once() {
  local mode=$1 level=$2 shot_args=()
  [[ -n $shots ]] && shot_args=(--screenshot "$shots/mode${mode}_level${level}.png")
  local out
  out=$(in_window --autoplay --mode "$mode" --level "$level" --bus 0 --frames "$frames" "${shot_args[@]}")
  local median launch
  median=$(sed -n 's/.*frame time (work) over [0-9]* frames: median \([0-9.]*\) ms.*/\1/p' <<<"$out")
  launch=$(sed -n 's/.*first frame of .* shown \([0-9]*\) ms after launch.*/\1/p' <<<"$out" | head -1)
  cpu=$(awk -v n="$frames" '/^cpu seconds/ {printf "%.1f", ($3 + $4) * 1000 / n}' <<<"$out")
  echo "${median:-?} ${launch:-?} ${cpu:-?}"
}

median_of() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "?"}'; }

[[ -n $shots ]] && mkdir -p "$shots"
echo "frame budget: $size, LP_NUM_THREADS=$threads, cores $cores, $frames frames per level, $repeat run(s)"
printf '%-6s %-6s %10s %10s %14s %s\n' mode level "median ms" "1st frame" "cpu ms/frame" "load before-after"
for mode in $modes; do
  count=10
  [[ $mode == 2 ]] && count=5
  for level in ${levels:-$(seq 1 $count)}; do
    medians=""
    launches=""
    cpus=""
    before=$(load)
    for ((r = 0; r < repeat; ++r)); do
      read -r m l c < <(run_once "$mode" "$level")
      medians+=" $m"
      launches+=" $l"
      cpus+=" $c"
    done
    printf '%-6s %-6s %10s %10s %14s %s\n' "$mode" "$level" "$(median_of <<<"$medians")" \
      "$(median_of <<<"$launches")" "$(median_of <<<"$cpus")" "$before-$(load)"
  done
done

# Launch: process start to the first frame of the window (the loading scene) and of the menu, in
# real time: a run with a frame limit steps the game's clock by 1/60 s a frame, which would cut
# the loading scene's half-second wait short. The game is stopped after 2.5 s.
for ((r = 0; r < repeat; ++r)); do
  out=$(LP_NUM_THREADS=$threads taskset -c "$cores" xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    "$1" --save-dir "$2" --size "$3" --frame-times & pid=$!
    sleep 2.5
    kill -TERM $pid
    wait $pid' launch "$game" "$(mktemp -d -p "$save")" "$size" 2>&1 || true)
  grep 'first frame of' <<<"$out" | sed 's/^citybus: /launch (real time): /' || true
done
