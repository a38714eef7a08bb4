#!/usr/bin/env bash
# The Debian package: cpack makes it from the build, it holds the game, its
# assets, the menu entry and the icons under /usr, depends on Debian 12's
# runtime packages (the libraries the game links, the Japanese font, GL),
# and the game unpacked from it starts headless.
# usage: deb_package.sh BUILD_DIR
set -euo pipefail
build="$1"
out="$(mktemp -d "${TMPDIR:-/tmp}/nocta-deb-XXXXXX")"
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset NOCTA_ASSETS

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" > "$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; fail "cpack"; }
deb=("$out"/nocta_*_amd64.deb)
[ -f "${deb[0]}" ] || fail "no nocta_VERSION_amd64.deb in $(ls "$out")"

dpkg-deb -c "${deb[0]}" | awk '{print $NF}' > "$out/files"
for f in ./usr/bin/nocta ./usr/share/nocta/assets/scenes/Stage1.json \
  ./usr/share/nocta/assets/release.json ./usr/share/applications/nocta.desktop \
  ./usr/share/icons/hicolor/256x256/apps/nocta.png ./usr/share/icons/hicolor/48x48/apps/nocta.png; do
  grep -qx "$f" "$out/files" || fail "the package has no $f"
done
# Nothing of the build or the tests comes along.
! grep -E "nocta_tests|nocta_bench|nocta_icon|CMakeFiles" "$out/files" || fail "build files in the package"

depends="$(dpkg-deb -f "${deb[0]}" Depends)"
for p in libsdl2-2.0-0 libopenal1 libbullet3.24 librecast1 libfreetype6 libfontconfig1 \
  fonts-noto-cjk libgl1; do
  grep -qE "(^|, )$p( |,|$)" <<< "$depends" || fail "Depends lacks $p: $depends"
done
[ "$(dpkg-deb -f "${deb[0]}" Section)" = games ] || fail "section"

dpkg-deb -x "${deb[0]}" "$out/root"
"$out/root/usr/bin/nocta" --headless --scene Stage1 --frames 2 > "$out/run.log" 2>&1 ||
  { cat "$out/run.log"; fail "the packaged game did not start"; }
echo "deb package: ok"
