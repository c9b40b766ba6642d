#!/usr/bin/env bash
# A store that a newer citybus wrote (a key this one does not know, a type it cannot read) or that
# was edited by hand (a negative coin count): the game is started on it twice and plays a little,
# the saved data is exported and shown, and after each step those rows are still in the file byte
# for byte; each start names each of them once on stderr, and the game reads them as missing.
#   newer_store.sh CITYBUS
set -euo pipefail
citybus="$1"
if ! command -v sqlite3 >/dev/null; then
  echo "newer_store: needs the sqlite3 command (scripts/setup.sh installs it)" >&2
  exit 1
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/citybus-newer-XXXXXX")"
trap 'rm -rf "$work"' EXIT
data="$work/data"
db="$data/citybus.db"

fail() {
  echo "newer_store: $*" >&2
  exit 1
}

printf '{"format":"citybus-save","version":1,"entries":[%s,%s,%s]}\n' \
  '{"key":"onceOnce","type":"integer","value":1}' '{"key":"GetInfo","type":"integer","value":1}' \
  '{"key":"levels","type":"integer","value":2}' >"$work/start.json"
"$citybus" --save-dir "$data" save import "$work/start.json" >/dev/null
# Each row with the checksum a citybus writes beside it, as a newer game would have written it.
source "$(dirname "$0")/row_checksum.sh"
sqlite3 "$db" "INSERT INTO saved (key, type, value, checksum) VALUES
  ('futureKey', 'integer', 7, $(row_checksum futureKey integer 7)),
  ('coins', 'integer', -5, $(row_checksum coins integer -5)),
  ('newBool', 'bool', 1, $(row_checksum newBool bool 1))"

kept_rows() {
  sqlite3 "$db" "SELECT hex(key), hex(type), typeof(value), hex(value) FROM saved
                 WHERE key IN ('futureKey', 'coins', 'newBool') ORDER BY key"
}
before="$(kept_rows)"
[ "$(echo "$before" | wc -l)" -eq 3 ] || fail "the rows were not planted: $before"
check_rows() {
  [ "$(kept_rows)" = "$before" ] || fail "after $1 the rows changed: $(kept_rows) (were $before)"
}

cat >"$work/play.txt" <<'SCRIPT'
wait 1
expect key coins 0
set key levels 3
set key car1 1
wait 1.5
SCRIPT
for start in 1 2; do
  "$citybus" --headless --save-dir "$data" --script "$work/play.txt" >"$work/run.out" 2>"$work/run.err" ||
    fail "start $start failed: $(cat "$work/run.out" "$work/run.err")"
  suffix="; the game ignores it and keeps it as it is"
  for line in 'saved key "futureKey" is not one this citybus uses' \
    'saved key "coins" holds -5, outside 0 to 2147483647' \
    'saved key "newBool" has type "bool", which this citybus does not read'; do
    [ "$(grep -cxF "citybus: $line$suffix" "$work/run.err")" -eq 1 ] ||
      fail "start $start: not once '$line' in: $(cat "$work/run.err")"
  done
  grep -q "damaged" "$work/run.err" && fail "start $start: $(cat "$work/run.err")"
  check_rows "start $start"
done

"$citybus" --save-dir "$data" save export "$work/export.json" >/dev/null 2>"$work/export.err" ||
  fail "export failed: $(cat "$work/export.err")"
grep -qF "left out 3 saved rows the game ignores" "$work/export.err" || fail "export said: $(cat "$work/export.err")"
grep -q '"futureKey"\|"newBool"\|"coins"' "$work/export.json" && fail "the export holds rows an import refuses"
grep -q '"levels",' "$work/export.json" || fail "the export lacks levels: $(cat "$work/export.json")"
check_rows "the export"
"$citybus" --save-dir "$data" save show >"$work/show.out" 2>"$work/show.err" || fail "show failed"
[ "$(awk '$1 == "levels" { print $3 }' "$work/show.out")" = 3 ] || fail "show: $(cat "$work/show.out")"
check_rows "save show"
[ ! -e "$db-wal" ] || fail "save show left a log beside the store"
"$citybus" --save-dir "$work/copy" save import "$work/export.json" >/dev/null || fail "the export does not import"
echo "newer_store: 3 rows kept byte for byte through 2 starts, an export and a show"
