#!/bin/sh
# Makes the .deb from a release build and checks it as a distribution would take it: lintian
# reports no error (its warnings and notes are shown), the desktop entry and the AppStream
# metainfo inside are valid, the section and the executable's folder agree, the changelog and the
# metainfo name the package's version, the maintainer set at configure time is the one the
# copyright file and the changelog name, and the packaged game finds its assets.
# usage: check_deb.sh RELEASE_BUILD_DIR
set -eu
build=$(cd "$1" && pwd -P)
work=$build/deb_check
fail() {
  echo "check_deb: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
rm -f "$build"/cakeparty_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.txt" 2>&1) ||
  fail "cpack could not make the package: $(cat "$work/cpack.txt")"
deb=$(ls "$build"/cakeparty_*.deb)

echo "lintian $(lintian --version | sed 's/^Lintian v//') on $(basename "$deb"):"
lintian --fail-on error --display-info "$deb" || fail "lintian reports an error"

dpkg-deb -x "$deb" "$work/root"
root=$work/root
desktop-file-validate "$root/usr/share/applications/org.cakeparty.game.desktop" ||
  fail "the desktop entry is not valid"
# Without the network: the addresses are checked for their form, not fetched.
appstreamcli validate --no-net "$root/usr/share/metainfo/org.cakeparty.game.metainfo.xml" ||
  fail "the metainfo is not valid"

section=$(dpkg-deb -f "$deb" Section)
[ "$section" = games ] && [ -x "$root/usr/games/cakeparty" ] && [ ! -e "$root/usr/bin" ] ||
  fail "section \"$section\", but the executable is not in /usr/games alone"

version=$(dpkg-deb -f "$deb" Version)
changelog=$(zcat "$root/usr/share/doc/cakeparty/changelog.gz" | sed -n '1s/^cakeparty (\([^)]*\)).*/\1/p')
[ "$changelog" = "$version" ] || fail "the changelog's newest entry is \"$changelog\", the package $version"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$root/usr/share/metainfo/org.cakeparty.game.metainfo.xml" | head -n 1)
[ "$release" = "$version" ] || fail "the metainfo's newest release is \"$release\", the package $version"

maintainer=$(dpkg-deb -f "$deb" Maintainer)
grep -qxF "Upstream-Contact: $maintainer" "$root/usr/share/doc/cakeparty/copyright" ||
  fail "the copyright file does not name the maintainer $maintainer"
zcat "$root/usr/share/doc/cakeparty/changelog.gz" | grep -qF " -- $maintainer  " ||
  fail "the changelog is not signed by the maintainer $maintainer"

SDL_VIDEODRIVER=dummy "$root/usr/games/cakeparty" --check >"$work/check.txt" 2>&1 ||
  fail "the packaged game does not find its assets: $(cat "$work/check.txt")"
echo "check_deb: $(basename "$deb") is fine"
rm -rf "$work"
