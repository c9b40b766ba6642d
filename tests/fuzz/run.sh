#!/usr/bin/env bash
# Runs every fuzz harness built in BUILD for SECONDS each (default 5; longer by hand), as many at
# once as the machine has cores (JOBS), starting from the committed corpus in
# tests/fuzz/corpus/<name>/. New inputs go to a scratch folder, so a run changes nothing in the
# tree; a crash leaves its input in the scratch folder and fails the run. One line per harness.
#   run.sh BUILD [SECONDS] [JOBS]
set -euo pipefail
build=${1:?usage: run.sh BUILD [SECONDS] [JOBS]}
seconds=${2:-5}
jobs=${3:-$(nproc)}
here="$(cd "$(dirname "$0")" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
harnesses=("$build"/tests/fuzz/*_fuzz)
status=0
for ((first = 0; first < ${#harnesses[@]}; first += jobs)); do
  names=()
  pids=()
  for harness in "${harnesses[@]:first:jobs}"; do
    name="$(basename "$harness" _fuzz)"
    mkdir -p "$scratch/$name"
    "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$scratch/$name/" "$scratch/$name" "$here/corpus/$name" >"$scratch/$name.log" 2>&1 &
    names+=("$name")
    pids+=($!)
  done
  for i in "${!names[@]}"; do
    name="${names[$i]}"
    if ! wait "${pids[$i]}"; then
      echo "fuzz: $name failed:"; tail -40 "$scratch/$name.log"
      trap - EXIT
      status=1
    else
      echo "fuzz: $name: $(grep -Eo '#[0-9]+' "$scratch/$name.log" | tail -1 | tr -d '#') runs, no fault"
    fi
  done
done
if [ "$status" -ne 0 ]; then echo "fuzz: inputs kept in $scratch"; fi
exit $status
