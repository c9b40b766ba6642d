#!/usr/bin/env bash
# Kills the game at random moments (a seeded sequence, so a failure repeats) and checks the saved
# data after each kill: it opens without damage, exports and imports again, and the level progress
# never goes back. Every tenth round asks it to stop with SIGTERM instead, which it must obey
# promptly with the store synced. FIRST starts at a later round of the same sequence (the moments
# of the rounds before it are drawn and skipped), on a fresh store, so CTest can run the rounds in
# parallel parts; the store that once hung the menu is checked in the part that starts at round 1.
# The full 200 rounds by hand:
#   kill_game.sh CITYBUS [ROUNDS] [SEED] [FIRST]
set -euo pipefail
citybus="$1"
rounds="${2:-50}"
RANDOM="${3:-13}"
first="${4:-1}"
work="$(mktemp -d "${TMPDIR:-/tmp}/citybus-kill-XXXXXX")"
trap 'rm -rf "$work"' EXIT
data="$work/data"

fail() {
  echo "round $round: $*" >&2
  exit 1
}

saved_levels() {
  "$citybus" --save-dir "$data" save show >"$work/show.txt" 2>"$work/show.err" || fail "save show failed: $(cat "$work/show.err")"
  awk '$1 == "levels" { print $3 }' "$work/show.txt"
}

check_store() {
  if grep -q -i 'damaged\|not a citybus save' "$work/run.err" "$work/show.err" 2>/dev/null; then
    fail "the store was damaged: $(cat "$work/run.err" "$work/show.err")"
  fi
  "$citybus" --save-dir "$data" save export "$work/export.json" >/dev/null 2>"$work/export.err" ||
    fail "export failed: $(cat "$work/export.err")"
  "$citybus" --save-dir "$data" save import "$work/export.json" >/dev/null 2>"$work/import.err" ||
    fail "the export does not import again: $(cat "$work/import.err")"
}

# True once PID has ended; a game still running after 4 s (generous for a loaded machine and the
# sanitizers; the frame loop checks every frame) is killed and counts as a hang.
stopped_within() {
  for _ in $(seq 40); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$1"
  return 1
}

# A store that once hung the menu: a level count far beyond the mode's ten. An import refuses
# such a value, so it goes into the file directly, as a hand edit would; the game ignores the row.
if ((first == 1)); then
  if ! command -v sqlite3 >/dev/null; then
    echo "kill_game: needs the sqlite3 command (scripts/setup.sh installs it)" >&2
    exit 1
  fi
  printf '{"format":"citybus-save","version":1,"entries":[]}\n' >"$work/empty.json"
  round=0
  "$citybus" --save-dir "$data" save import "$work/empty.json" >/dev/null
  source "$(dirname "$0")/row_checksum.sh"
  sqlite3 "$data/citybus.db" "INSERT INTO saved (key, type, value, checksum)
    VALUES ('levels', 'integer', 2147483647, $(row_checksum levels integer 2147483647))"
  "$citybus" --headless --save-dir "$data" --levels 10 >"$work/run.out" 2>"$work/run.err" &
  pid=$!
  # Stopped once the menu is up with that count, however long the start takes.
  for _ in $(seq 1200); do
    grep -q "menu loaded" "$work/run.out" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  grep -q "menu loaded" "$work/run.out" || fail "the menu never came up: $(cat "$work/run.out" "$work/run.err")"
  kill -TERM "$pid"
  stopped_within "$pid" || fail "SIGTERM did not stop the game"
  wait "$pid" || true
  check_store
  rm -rf "$data"
fi

previous=0
for round in $(seq "$rounds"); do
  # Anywhere from the opening of the store to deep into the run.
  delay_ms=$((RANDOM % 2500))
  ((round >= first)) || continue
  "$citybus" --headless --save-dir "$data" --levels 10 >/dev/null 2>"$work/run.err" &
  pid=$!
  sleep "$((delay_ms / 1000)).$(printf '%03d' $((delay_ms % 1000)))"
  if ((round % 10 == 0)); then
    kill -TERM "$pid" 2>/dev/null || true
    stopped_within "$pid" || fail "SIGTERM did not stop the game"
  else
    kill -KILL "$pid" 2>/dev/null || true
  fi
  wait "$pid" 2>/dev/null || true
  levels="$(saved_levels)"
  levels="${levels:-0}"
  ((levels >= previous)) || fail "level progress went back from $previous to $levels"
  previous="$levels"
  check_store
done
echo "kill_game: rounds $first to $rounds, the store whole after each (level progress reached $previous)"
