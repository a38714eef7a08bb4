#!/usr/bin/env bash
# The game as installed: `cmake --install` into a temporary root (DESTDIR),
# then the installed executable started headless from there, with neither
# the source tree nor the build folder beside it. Also: the menu entry and
# the icons are there, the executable moved away alone says where it looked
# for its assets, and NOCTA_ASSETS names them.
# usage: installed_game.sh BUILD_DIR
set -euo pipefail
build="$1"
root="$(mktemp -d "${TMPDIR:-/tmp}/nocta-install-XXXXXX")"
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset NOCTA_ASSETS

DESTDIR="$root/dest" cmake --install "$build" --prefix /opt/nocta > "$root/install.log" ||
  { cat "$root/install.log"; fail "cmake --install"; }
prefix="$root/dest/opt/nocta"
game="$prefix/bin/nocta"
[ -x "$game" ] || fail "no executable at bin/nocta"
[ -f "$prefix/share/nocta/assets/scenes/Stage1.json" ] || fail "no assets under share/nocta/assets"
desktop-file-validate "$prefix/share/applications/nocta.desktop" || fail "the menu entry"
grep -qx "Exec=nocta" "$prefix/share/applications/nocta.desktop" || fail "the menu entry's Exec"
grep -qx "Icon=nocta" "$prefix/share/applications/nocta.desktop" || fail "the menu entry's Icon"
for size in 256 48; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/nocta.png"
  # A PNG's signature, then its header's width and height.
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is no PNG"
  [ "$(od -An -j16 -N8 -tu4 --endian=big "$icon" | tr -s ' ')" = " $size $size" ] ||
    fail "$icon is not $size x $size"
done

# Started from an unrelated folder, so nothing relative to the current one helps.
cd "$root"
"$game" --headless --scene Stage1 --seconds 2 --dump "$root/state.json" > "$root/run.log" 2>&1 ||
  { cat "$root/run.log"; fail "the installed game did not run"; }
grep -q '"scene": *"Stage1"' "$root/state.json" || fail "the installed game's dump is not of Stage1"

mkdir "$root/alone"
cp "$game" "$root/alone/nocta"
status=0
"$root/alone/nocta" --headless --seconds 1 > /dev/null 2> "$root/alone.log" || status=$?
[ "$status" = 1 ] || fail "alone, without assets: exit $status, not 1"
grep -q "no assets found (looked in $root/alone/assets, " "$root/alone.log" ||
  { cat "$root/alone.log"; fail "alone: the message does not say where it looked"; }
NOCTA_ASSETS="$prefix/share/nocta/assets" "$root/alone/nocta" --headless --scene Stage1 --frames 2 \
  > "$root/alone.log" 2>&1 || { cat "$root/alone.log"; fail "NOCTA_ASSETS did not name the assets"; }
echo "installed game: ok"
