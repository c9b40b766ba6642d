#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and warnings as errors, runs every test; the
# saved-data store's tests run once more under the thread sanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCITYBUS_SANITIZE=ON -DCITYBUS_WERROR=ON -DCITYBUS_BENCH=ON >/dev/null
cmake --build build/test

cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCITYBUS_SANITIZE=thread -DCITYBUS_WERROR=ON -DCITYBUS_BENCH=OFF >/dev/null
cmake --build build/tsan --target citybus_store_tests
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/platform/citybus_store_tests --gtest_brief=1

ctest --test-dir build/test --output-on-failure -j "$(nproc)"
