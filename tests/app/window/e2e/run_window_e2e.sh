#!/usr/bin/env bash
# Starts a virtual X display with Mesa's software renderer and runs the window end-to-end driver
# in it; arguments after the output folder go to the driver. Without Xvfb the test is skipped
# (exit 77, CTest's SKIP_RETURN_CODE), never passed.
set -u
driver="$1"
out="$2"
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: Xvfb is not installed, so no window can be tested (scripts/setup.sh installs xvfb)"
  exit 77
fi
mkdir -p "$out"
# The server's own files are private to this run: tests that share an output folder run side by side.
server="$(mktemp -d "${TMPDIR:-/tmp}/citybus-xvfb-XXXXXX")"
display_file="$server/display"
: >"$display_file"
# -displayfd picks a free display and tells its number once the server is ready (a minute at most:
# a safety net for a very busy machine).
# CITYBUS_E2E_SCREEN gives a larger screen to a test whose windows need one (1920x1080x24).
Xvfb -displayfd 3 -screen 0 "${CITYBUS_E2E_SCREEN:-1280x720x24}" -nolisten tcp 3>"$display_file" 2>"$server/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -rf "$server"' EXIT
for _ in $(seq 1 1200); do
  [ -s "$display_file" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$display_file" ]; then
  echo "FAIL: Xvfb did not start:"
  cat "$server/xvfb.log"
  exit 1
fi
export DISPLAY=":$(head -n1 "$display_file")"
unset WAYLAND_DISPLAY
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe SDL_AUDIODRIVER=dummy
# Mesa unloads its driver with the last GL context; a sanitizer build then reports the driver's
# caches from a module it can no longer name, which no suppression can match. Loaded up front, the
# driver stays, and lsan.supp names it.
preload=""
for dri in /usr/lib/*/dri/swrast_dri.so /usr/lib64/dri/swrast_dri.so /usr/lib/dri/swrast_dri.so; do
  if [ -f "$dri" ]; then
    preload="$dri"
    break
  fi
done
if [ -n "$preload" ]; then
  LD_PRELOAD="$preload" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$driver" "$out" "${@:3}"
else
  "$driver" "$out" "${@:3}"
fi
