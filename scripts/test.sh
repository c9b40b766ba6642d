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

# The readers of editable files under libFuzzer, a few seconds each (CITYBUS_FUZZ_SECONDS; longer
# by hand: bash tests/fuzz/run.sh build/fuzz 600). libFuzzer needs clang.
if command -v clang++ >/dev/null; then
  CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DCITYBUS_FUZZ=ON \
    -DCITYBUS_TESTS=OFF -DCITYBUS_BENCH=OFF >/dev/null
  cmake --build build/fuzz --target citybus_fuzzers
  bash tests/fuzz/run.sh build/fuzz "${CITYBUS_FUZZ_SECONDS:-5}"
else
  echo "fuzz: clang++ not found; the fuzz harnesses were not run"
fi
