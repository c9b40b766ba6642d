#!/usr/bin/env bash
# The first level's weather across launches: ten launches without --seed draw at least two of the
# five presets (all ten alike would happen about once in two million runs); with --seed 7, or a
# script's `seed 7`, every launch draws the same one; and the seed an unseeded launch logs repeats
# its weather.
#   weather_launches.sh CITYBUS SCRIPT
set -euo pipefail
citybus="$1"
script="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/citybus-weather-XXXXXX")"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "weather_launches: $*" >&2
  exit 1
}

# Plays SCRIPT from a fresh profile with the options given; prints the weather, then the seed.
launch() {  # SCRIPT [OPTION...]
  local run="$work/run-$RANDOM$RANDOM"
  local what="$1"
  shift
  "$citybus" --headless --save-dir "$run" --script "$what" "$@" >"$run.out" 2>"$run.err" ||
    fail "the game failed ($*): $(cat "$run.err")"
  local weather seed
  weather="$(sed -n 's/^GameScene  weather=\([a-z]*\)$/\1/p' "$run.out")"
  seed="$(sed -n 's/^random seed \([0-9]*\)$/\1/p' "$run.err")"
  [ -n "$weather" ] || fail "no weather line ($*): $(cat "$run.out")"
  [ -n "$seed" ] || fail "no \"random seed N\" line ($*): $(cat "$run.err")"
  echo "$weather $seed"
}

drawn=()
for i in $(seq 10); do
  read -r weather seed < <(launch "$script")
  drawn+=("$weather")
  if [ "$i" -eq 1 ]; then
    read -r again again_seed < <(launch "$script" --seed "$seed")
    [ "$again" = "$weather" ] && [ "$again_seed" = "$seed" ] ||
      fail "--seed $seed drew $again, the launch that logged it $weather"
  fi
done
kinds="$(printf '%s\n' "${drawn[@]}" | sort -u | wc -l)"
echo "without --seed: ${drawn[*]}"
[ "$kinds" -ge 2 ] || fail "ten launches all drew ${drawn[0]}"

pinned=()
for i in $(seq 10); do
  read -r weather seed < <(launch "$script" --seed 7)
  [ "$seed" = 7 ] || fail "--seed 7 logged the seed $seed"
  pinned+=("$weather")
done
echo "with --seed 7: ${pinned[*]}"
[ "$(printf '%s\n' "${pinned[@]}" | sort -u | wc -l)" -eq 1 ] || fail "--seed 7 drew different weathers"

{ echo "seed 7"; cat "$script"; } >"$work/seeded.txt"
read -r weather seed < <(launch "$work/seeded.txt")
[ "$weather" = "${pinned[0]}" ] && [ "$seed" = 7 ] || fail "a script's seed 7 drew $weather (seed $seed)"
echo "a script's seed 7: $weather"
