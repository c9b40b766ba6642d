#!/usr/bin/env bash
# Packs the build with CPack as a Debian package and checks what it holds and depends on.
#   debian_package.sh CPACK BUILD_DIR APP_ID
set -euo pipefail
cpack="$1" build="$2" app_id="$3"
work="$(mktemp -d "${TMPDIR:-/tmp}/citybus-deb-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "debian_package: $*" >&2; exit 1; }

(cd "$work" && "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$(find "$work/out" -maxdepth 1 -name 'citybus_*.deb' | head -n 1)"
[ -n "$deb" ] || fail "no package written"
depends="$(dpkg-deb --field "$deb" Depends)"
for needed in libsdl2 libsqlite3 libc6 fonts-dejavu-core; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
recommends="$(dpkg-deb --field "$deb" Recommends)"
[[ "$recommends" == *fonts-wqy-microhei* ]] || fail "Recommends lacks fonts-wqy-microhei: $recommends"
contents="$(dpkg-deb --contents "$deb")"
for file in ./usr/bin/citybus ./usr/share/citybus/levels/mode1.json "./usr/share/applications/$app_id.desktop" \
            "./usr/share/metainfo/$app_id.metainfo.xml" ./usr/share/man/man6/citybus.6.gz; do
  grep -qF " $file" <<<"$contents" || fail "the package lacks $file"
done
echo "debian package: $(basename "$deb"), depends on $depends"
