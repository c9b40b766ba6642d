#!/usr/bin/env bash
# Plays one script against the game from a fresh profile:
#   citybus --headless --save-dir <new temporary folder> --script SCRIPT
# The folder is removed afterwards; the game's exit status is the test's.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: run_script.sh CITYBUS SCRIPT" >&2
  exit 2
fi
data_dir="$(mktemp -d "${TMPDIR:-/tmp}/citybus-script-XXXXXX")"
trap 'rm -rf "$data_dir"' EXIT
"$1" --headless --save-dir "$data_dir" --script "$2"
