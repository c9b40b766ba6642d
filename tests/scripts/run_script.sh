#!/usr/bin/env bash
# Plays one script against the game from a fresh profile:
#   citybus --headless --save-dir <new temporary folder> --script SCRIPT
# A saved profile beside the script (NAME.save.json for NAME.txt, as `save export` writes it) is
# imported first, for a script that starts further on than a first run (levels open, coins).
# NAME.save.sql beside it is then run on the saved file with the sqlite3 command: rows that no
# import would take (a hand-edited or damaged save).
# The folder is removed afterwards; the game's exit status is the test's.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: run_script.sh CITYBUS SCRIPT" >&2
  exit 2
fi
data_dir="$(mktemp -d "${TMPDIR:-/tmp}/citybus-script-XXXXXX")"
trap 'rm -rf "$data_dir"' EXIT
save="${2%.txt}.save.json"
if [ -f "$save" ]; then
  "$1" --save-dir "$data_dir" save import "$save"
fi
rows="${2%.txt}.save.sql"
if [ -f "$rows" ]; then
  sqlite3 "$data_dir/citybus.db" <"$rows"
fi
# Saved dates in the scripts are written in the C culture.
unset LC_ALL
export LC_TIME=C
"$1" --headless --save-dir "$data_dir" --script "$2"
