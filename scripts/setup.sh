#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window front end need, when missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsqlite3-dev sqlite3 nlohmann-json3-dev libglm-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri libstb-dev fonts-dejavu-core fonts-wqy-microhei
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth
  desktop-file-utils appstream
  clang libclang-rt-14-dev
  libnotify-bin
  procps
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# apt's progress goes to a log, shown only when something fails.
log="$(mktemp "${TMPDIR:-/tmp}/citybus-setup-XXXXXX.log")"
if ! { "${as_root[@]}" apt-get update -qq && "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "setup: installing failed (log: $log)" >&2
  exit 1
fi
rm -f "$log"
echo "setup: installed"
