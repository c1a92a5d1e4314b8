#!/bin/sh
# Installs a build into a fresh prefix and plays the game from there: every file in its place,
# the metainfo and the desktop entry valid, the installed assets found from the executable (the
# privacy link opens the installed page) and fine, and the window opening.
# usage: installed_game.sh BUILD_DIR WORK_DIR SOURCE_DIR WITH_PNG_ICONS(0|1)
set -eu
build=$1 work=$2 source=$3 png_icons=$4
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd -P)
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
  echo "$*" >&2
  exit 1
}
files="bin/cakeparty share/cakeparty/scenes/scenes.json share/cakeparty/privacy/index.html
  share/applications/org.cakeparty.game.desktop share/metainfo/org.cakeparty.game.metainfo.xml
  share/icons/hicolor/scalable/apps/org.cakeparty.game.svg share/doc/cakeparty/copyright
  share/doc/cakeparty/changelog.gz share/man/man6/cakeparty.6.gz"
if [ "$png_icons" = 1 ]; then
  for size in 48 64 128 256 512; do
    files="$files share/icons/hicolor/${size}x${size}/apps/org.cakeparty.game.png"
  done
fi
for f in $files; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.cakeparty.game.metainfo.xml"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.cakeparty.game.desktop"
fi

exe=$prefix/bin/cakeparty
cd "$work"
SDL_VIDEODRIVER=dummy "$exe" --check
page="file://$prefix/share/cakeparty/privacy/index.html"
SDL_VIDEODRIVER=dummy "$exe" --headless --script "$source/tests/install/privacy_link.script" \
  >trace.txt || fail "the installed game could not play $source/tests/install/privacy_link.script"
grep -qF "\"event\":\"url\",\"address\":\"$page\"" trace.txt ||
  fail "the privacy link does not open $page: $(grep '"url"' trace.txt)"

if [ -z "${DISPLAY:-}" ]; then
  rm -rf "$prefix"
  echo "no display: the installed game's window was not tried"
  exit 77
fi
"$exe" --frames 60 --window 640x360 --data-dir "$work"
# A prefix is the size of the game; what went wrong is kept for a look.
rm -rf "$prefix"
