#!/usr/bin/env bash
# Every mode-one level played by the autoplay driver on a fully dressed, fully upgraded bus: every
# item of every family bought, a skin, seat, tyre, rim, logo and paint applied, all four upgrades
# at level 10 on every bus. Each level must end completed. CTest runs one bus and level a test, so
# the runs spread over the cores; by hand, every level of each bus given:
#   dressed_bus_runs.sh CITYBUS BUS [LEVEL...]        (no LEVEL: levels 1 to 10)
set -euo pipefail
citybus="$1"
bus="${2:?usage: dressed_bus_runs.sh CITYBUS BUS [LEVEL...]}"
shift 2
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=($(seq 1 10))
work="$(mktemp -d "${TMPDIR:-/tmp}/citybus-dressed-XXXXXX")"
trap 'rm -rf "$work"' EXIT

entries='{"key":"coins","type":"integer","value":100000}'
add() { entries+=",{\"key\":\"$1\",\"type\":\"integer\",\"value\":$2}"; }
for n in $(seq 1 15); do add "skin$n" 1; add "color$n" 1; done
for n in $(seq 1 7); do add "seat$n" 1; done
for n in $(seq 1 6); do add "tyre$n" 1; add "rim$n" 1; done
for n in $(seq 1 5); do add "logo$n" 1; add "Design$n" 1; done
for n in 1 2 3; do add "skinZ$n" 9; add "seatZ$n" 4; add "colorZ$n" 0; add "tyreSprite$n" 5; add "rimSprite$n" 2; done
add tyreSprite 6
add rimSprite 6
add logoSprite 4
for bus in 0 1 2 3; do
  for kind in Engine Nitro Handle Speed; do add "Lvl$kind$bus" 10; add "price$kind$bus" 10000; done
done
for n in 1 2 3; do add "car$n" 1; done
printf '{"format":"citybus-save","version":1,"entries":[%s]}\n' "$entries" >"$work/save.json"

for level in "${levels[@]}"; do
  dir="$work/data-$bus-$level"
  "$citybus" --data-dir "$dir" save import "$work/save.json"
  if ! "$citybus" --headless --autoplay --mode 1 --level "$level" --bus "$bus" --data-dir "$dir" >"$work/run.log" 2>&1 ||
      ! grep -q "completed" "$work/run.log"; then
    echo "bus $bus, level $level: not completed:" >&2
    cat "$work/run.log" >&2
    exit 1
  fi
  echo "bus $bus, level $level: $(grep "completed" "$work/run.log" | tail -n 1)"
done
