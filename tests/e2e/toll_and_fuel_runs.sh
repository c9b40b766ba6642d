#!/usr/bin/env bash
# Autoplay through a level with tolls and a fuel stop, once from an imported save with 0 coins (the
# rewarded-video paths) and once with enough coins (the paying paths); PATHS picks one of them
# (CTest runs the two side by side), none runs both.
#   toll_and_fuel_runs.sh CITYBUS [video|coins]
set -euo pipefail
citybus="$1"
paths="${2:-both}"
work="$(mktemp -d "${TMPDIR:-/tmp}/citybus-tolls-XXXXXX")"
trap 'rm -rf "$work"' EXIT

save_with_coins() {  # FILE COINS
  printf '{"format":"citybus-save","version":1,"entries":[{"key":"coins","type":"integer","value":%d}]}\n' "$2" >"$1"
}

run_with_balance() {  # COINS EXPECTED-TEXT...
  local coins="$1"
  shift
  local dir="$work/data-$coins"
  save_with_coins "$work/save-$coins.json" "$coins"
  "$citybus" --save-dir "$dir" save import "$work/save-$coins.json"
  "$citybus" --headless --autoplay --mode 1 --level 3 --bus 1 --save-dir "$dir" >"$work/run-$coins.log"
  for text in "$@"; do
    if ! grep -q -- "$text" "$work/run-$coins.log"; then
      echo "balance $coins: expected a line with '$text' in:" >&2
      cat "$work/run-$coins.log" >&2
      exit 1
    fi
  done
  echo "balance $coins: $(tail -n 2 "$work/run-$coins.log" | head -n 1)"
}

case "$paths" in
  video | coins | both) ;;
  *) echo "usage: toll_and_fuel_runs.sh CITYBUS [video|coins]" >&2; exit 2 ;;
esac
if [ "$paths" != coins ]; then run_with_balance 0 "toll paid by video" "fuel filled by video" "completed"; fi
if [ "$paths" != video ]; then run_with_balance 30000 "toll paid with coins" "bought fuel: Fuel500" "completed"; fi
