#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and warnings as errors, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCITYBUS_SANITIZE=ON -DCITYBUS_WERROR=ON -DCITYBUS_BENCH=ON >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
