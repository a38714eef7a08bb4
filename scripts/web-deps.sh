#!/usr/bin/env bash
# Builds the libraries the browser version links (SDL2, FreeType, Bullet,
# Recast/Detour, Dear ImGui) for WebAssembly from Debian's own source packages, once,
# into a cache that later builds reuse. Debian ships them for the host only,
# and the compiler's own "ports" download from the internet, which we
# cannot use. Prints nothing when everything is already built.
#
# The sources come through a private apt configuration: its source entries
# are this machine's own package entries with "deb" turned into "deb-src",
# so no address is written here and the system's apt state is untouched.
set -euo pipefail
source "$(dirname "$0")/web-env.sh"

# Debian source package, then the CMake options of its browser build.
LIBS=(
  "libsdl2|-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_AUDIO=OFF -DSDL_THREADS=OFF"
  "freetype|-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
  # Debian's host build is single precision too, so both builds simulate alike.
  "bullet|-DBUILD_SHARED_LIBS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF"
  "recastnavigation|-DBUILD_SHARED_LIBS=OFF -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF"
  # Not a CMake project: built by build_imgui below, after SDL2.
  "imgui|"
)

APT_DIR="$NOCTA_WEB_CACHE/apt"
APT_OPTS=(
  -o "Dir::Etc::SourceList=/dev/null"
  -o "Dir::Etc::SourceParts=$APT_DIR/sources.list.d"
  -o "Dir::State::Lists=$APT_DIR/lists"
  -o "Dir::Cache=$APT_DIR/cache"
  -o "APT::Sandbox::User=root"
)

# The machine's active entries (.sources and .list files), as source entries.
private_apt() {
  [ -f "$APT_DIR/updated" ] && return
  rm -rf "$APT_DIR" && mkdir -p "$APT_DIR/sources.list.d" "$APT_DIR/lists/partial" "$APT_DIR/cache"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$APT_DIR/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -nE 's/^deb[[:space:]]/deb-src /p' "$f" > "$APT_DIR/sources.list.d/$(basename "$f" .list)-src.list"
  done
  echo "web-deps: reading the source package lists"
  apt-get "${APT_OPTS[@]}" update -qq
  touch "$APT_DIR/updated"
}

build_lib() {
  local pkg="$1" opts="$2"
  # The stamp names the recipe too: a library whose options (or, for ImGui,
  # build steps) have changed since is built again.
  local recipe="$opts" stamp
  [ "$pkg" = imgui ] && recipe="$(declare -f build_imgui)"
  stamp="$NOCTA_WEB_PREFIX/.built-$pkg-$(printf '%s' "$recipe" | md5sum | cut -c1-12)"
  [ -f "$stamp" ] && return
  rm -f "$NOCTA_WEB_PREFIX/.built-$pkg" "$NOCTA_WEB_PREFIX/.built-$pkg"-*
  private_apt
  local src="$NOCTA_WEB_CACHE/src/$pkg"
  rm -rf "$src" && mkdir -p "$src"
  echo "web-deps: $pkg: fetching the Debian source"
  if ! (cd "$src" && apt-get "${APT_OPTS[@]}" source -qq "$pkg" > fetch.log 2>&1); then
    [ "$pkg" = recastnavigation ] && recast_missing
    cat "$src/fetch.log"
    exit 1
  fi
  local tree
  tree="$(find "$src" -mindepth 1 -maxdepth 1 -type d | head -n1)"
  echo "web-deps: $pkg: building for the browser"
  if [ "$pkg" = imgui ]; then
    build_imgui "$tree" "$src/build" > "$src/build.log" 2>&1
  else
    # shellcheck disable=SC2086  # the options are words on purpose
    emcmake cmake -S "$tree" -B "$src/build" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$NOCTA_WEB_PREFIX" -DCMAKE_POLICY_DEFAULT_CMP0077=NEW \
      -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2" $opts > "$src/build.log" 2>&1 &&
      cmake --build "$src/build" -j"$(nproc)" >> "$src/build.log" 2>&1 &&
      cmake --install "$src/build" >> "$src/build.log" 2>&1
  fi ||
    { tail -n 40 "$src/build.log"; echo "web-deps: $pkg failed, log in $src/build.log"; exit 1; }
  # The unpacked sources are large and not needed again.
  rm -rf "$tree" "$src"/*.tar.* "$src/build"
  touch "$stamp"
}

# Dear ImGui's Debian source builds with a Makefile for the host's desktop
# OpenGL and shared stb. The browser needs the core, the SDL2 backend and
# the OpenGL backend made for GLES 3 (WebGL 2), with the stb parts the
# source carries; installed with a pkg-config file as the host's is.
build_imgui() {
  local tree="$1" out="$2" unit objs=()
  mkdir -p "$out"
  for unit in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl backends/imgui_impl_opengl3; do
    em++ -O2 -DIMGUI_IMPL_OPENGL_ES3 -I"$tree" -I"$NOCTA_WEB_PREFIX/include/SDL2" \
      -c "$tree/$unit.cpp" -o "$out/${unit##*/}.o" || return 1
    objs+=("$out/${unit##*/}.o")
  done
  emar rcs "$NOCTA_WEB_PREFIX/lib/libimgui.a" "${objs[@]}" || return 1
  mkdir -p "$NOCTA_WEB_PREFIX/include/imgui/backends" "$NOCTA_WEB_PREFIX/lib/pkgconfig"
  cp "$tree"/*.h "$NOCTA_WEB_PREFIX/include/imgui/"
  cp "$tree"/backends/imgui_impl_sdl.h "$tree"/backends/imgui_impl_opengl3.h \
    "$NOCTA_WEB_PREFIX/include/imgui/backends/"
  printf '%s\n' "prefix=$NOCTA_WEB_PREFIX" 'Name: imgui' 'Description: Dear ImGui for the browser' \
    'Version: 1' 'Libs: -L${prefix}/lib -limgui' 'Cflags: -I${prefix}/include/imgui' \
    > "$NOCTA_WEB_PREFIX/lib/pkgconfig/imgui.pc"
}

# Header-only libraries are the same for every target: the host's copies
# serve, placed where the browser build looks (never in /usr/include, which
# holds the host's C library too).
headers() {
  [ -f "$NOCTA_WEB_PREFIX/.built-headers" ] && return
  mkdir -p "$NOCTA_WEB_PREFIX/include" "$NOCTA_WEB_PREFIX/share/cmake"
  cp -r /usr/include/nlohmann "$NOCTA_WEB_PREFIX/include/"
  cp -r /usr/share/cmake/nlohmann_json "$NOCTA_WEB_PREFIX/share/cmake/"
  touch "$NOCTA_WEB_PREFIX/.built-headers"
}

# Without Recast/Detour there is no browser version: the hunter navigates
# on them alone, and a build without them would be a different game.
recast_missing() {
  echo "web-deps: the mirror has no source of Recast/Detour (Debian source package recastnavigation;" \
    "$NOCTA_WEB_CACHE/src/recastnavigation/fetch.log says why); the browser version needs it and is not built"
  exit 1
}

mkdir -p "$NOCTA_WEB_PREFIX"
headers
for entry in "${LIBS[@]}"; do
  build_lib "${entry%%|*}" "${entry#*|}"
done
