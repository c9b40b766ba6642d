#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it (headless when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCITYBUS_TESTS=OFF -DCITYBUS_BENCH=OFF >/dev/null
cmake --build build/release --target citybus
exec build/release/src/citybus "$@"
