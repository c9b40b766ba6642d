#!/usr/bin/env bash
# Installs the build into a staging prefix and plays level 1 headless with the installed game,
# started from a folder outside the source tree; then from the prefix moved elsewhere, and once
# without its assets (it must say so rather than find the source's). The desktop entry and the
# metadata pass their validators where those are installed.
#   installed_game.sh CMAKE BUILD_DIR APP_ID
set -euo pipefail
cmake="$1" build="$2" app_id="$3"
work="$(mktemp -d "${TMPDIR:-/tmp}/citybus-install-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "installed_game: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$work/stage/usr" >"$work/install.log" || { cat "$work/install.log"; fail "install failed"; }
prefix="$work/stage/usr"
for file in bin/citybus share/citybus/levels/mode1.json share/citybus/links.json \
            "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
            share/man/man6/citybus.6.gz "share/icons/hicolor/48x48/apps/$app_id.png" \
            "share/icons/hicolor/256x256/apps/$app_id.png"; do
  [ -s "$prefix/$file" ] || fail "$file was not installed"
done
[ -z "$(find "$prefix" -type l)" ] || fail "the install holds links: $(find "$prefix" -type l)"

play_level_one() {  # PREFIX LOG
  (cd "$work" && env -u CITYBUS_ASSETS_DIR "$1/bin/citybus" --headless --autoplay --mode 1 --level 1 --bus 0 \
     --save-dir "$work/save-$RANDOM" >"$2" 2>&1)
}
play_level_one "$prefix" "$work/play.log" || { cat "$work/play.log"; fail "level 1 was not completed"; }
grep -q "completed" "$work/play.log" || { cat "$work/play.log"; fail "no completion reported"; }

mv "$work/stage" "$work/moved"
play_level_one "$work/moved/usr" "$work/moved.log" || { cat "$work/moved.log"; fail "the moved install did not play"; }

rm -r "$work/moved/usr/share/citybus"
if play_level_one "$work/moved/usr" "$work/bare.log"; then fail "played without its assets"; fi
grep -q "assets were not found" "$work/bare.log" || { cat "$work/bare.log"; fail "no word on the missing assets"; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$work/moved/usr/share/applications/$app_id.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --explain "$work/moved/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "the metadata does not validate"; }
fi
echo "installed game: level 1 completed from the staged and the moved prefix"
