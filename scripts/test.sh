#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and warnings as errors, runs every test; the
# saved-data store's tests run once more under the thread sanitizer. A green run prints a short
# summary; the full logs stay in build/test/logs (and are printed when something fails). The
# readers of editable files are fuzzed too when clang is there.
#
# The thread-sanitizer build and run and the fuzz build go on beside the tests: they take the cores
# that the tests' long end-to-end runs leave idle towards the end. The fuzzers run last, on a quiet
# machine, since each runs for a set time: as many at once as there are cores.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
logs=build/test/logs
mkdir -p "$logs"
started=$SECONDS

# Runs a step with its output in a log; on failure shows the log and stops.
step() {  # NAME LOG COMMAND...
  local name="$1" log="$2"
  shift 2
  if ! "$@" >"$log" 2>&1; then
    cat "$log"
    echo "test.sh: $name failed (log: $log)" >&2
    exit 1
  fi
}

# The thread-sanitizer run of the store's tests, then the fuzz harnesses' build. libFuzzer needs clang.
extra_checks() {
  step "thread-sanitizer configure" "$logs/tsan-configure.log" cmake -S . -B build/tsan -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCITYBUS_SANITIZE=thread -DCITYBUS_WERROR=ON -DCITYBUS_BENCH=OFF
  step "thread-sanitizer build" "$logs/tsan-build.log" cmake --build build/tsan --target citybus_store_tests
  step "store tests under the thread sanitizer" "$logs/tsan-store-tests.log" \
    env TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/platform/citybus_store_tests --gtest_brief=1
  echo "store tests under the thread sanitizer: $(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\{0,1\}\./\1/p' "$logs/tsan-store-tests.log") passed"
  if command -v clang++ >/dev/null; then
    step "fuzz configure" "$logs/fuzz-configure.log" env CXX=clang++ cmake -S . -B build/fuzz -G Ninja \
      -DCMAKE_BUILD_TYPE=Release -DCITYBUS_FUZZ=ON -DCITYBUS_TESTS=OFF -DCITYBUS_BENCH=OFF
    step "fuzz build" "$logs/fuzz-build.log" cmake --build build/fuzz --target citybus_fuzzers
  fi
  echo "thread sanitizer and fuzz build: $((SECONDS - started)) s after the start"
}

step "configure" "$logs/configure.log" cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCITYBUS_SANITIZE=ON -DCITYBUS_WERROR=ON -DCITYBUS_BENCH=ON
step "build" "$logs/build.log" cmake --build build/test
echo "build: $((SECONDS - started)) s after the start"

# Stopped before its end (Ctrl-C), the run ends the background checks and whatever they started.
end_tree() {  # PID
  local child
  for child in $(pgrep -P "$1" || true); do end_tree "$child"; done
  kill "$1" 2>/dev/null || true
}
extra_checks >"$logs/extra-checks.log" 2>&1 &
extra=$!
trap 'end_tree "$extra"' EXIT

status=0
ctest --test-dir build/test --output-on-failure -j "$(nproc)" >"$logs/ctest.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  cat "$logs/ctest.log"
else
  echo "every test's line: $logs/ctest.log"
  grep -E '^([0-9]+% tests passed|Total Test time)' "$logs/ctest.log"
fi
extra_status=0
wait "$extra" || extra_status=$?
trap - EXIT
cat "$logs/extra-checks.log"
if [ "$extra_status" -ne 0 ]; then
  echo "test.sh: the thread-sanitizer checks or the fuzz build failed (log: $logs/extra-checks.log)" >&2
  exit 1
fi

# The readers of editable files under libFuzzer, a few seconds each (CITYBUS_FUZZ_SECONDS; longer
# by hand: bash tests/fuzz/run.sh build/fuzz 600).
if command -v clang++ >/dev/null; then
  bash tests/fuzz/run.sh build/fuzz "${CITYBUS_FUZZ_SECONDS:-5}" || status=1  # one line per harness
else
  echo "fuzz: clang++ not found; the fuzz harnesses were not run"
fi
echo "test.sh: $((SECONDS - started)) s in all"
exit "$status"
