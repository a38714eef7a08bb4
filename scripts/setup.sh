#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Shared by ./play, ./test and .ci/run; installs only what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev
  libbullet-dev librecast-dev
  libopenal-dev
  libfreetype-dev libfontconfig-dev fonts-noto-cjk
  libimgui-dev nlohmann-json3-dev libstb-dev
  xvfb xauth libgl1-mesa-dri xdotool
  # The Debian package (cpack's dependency list) and the check of its menu entry.
  dpkg-dev desktop-file-utils
)
# The browser version (./web): the compiler, the font cutter (dpkg-source,
# for the libraries built from Debian's source packages, is in dpkg-dev
# above), and the browser and DevTools client its test drives.
if [ "${WEB:-0}" = 1 ]; then
  PACKAGES+=(emscripten ccache python3-fonttools chromium python3-websocket)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
