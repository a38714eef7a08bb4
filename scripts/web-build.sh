#!/usr/bin/env bash
# Builds the browser version into build-web/site: our page and loader, the
# engine's JavaScript and .wasm, and one data file with the assets and the
# font. The libraries come from the cache scripts/web-deps.sh fills.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/web-env.sh

BUILD="${WEB_BUILD_DIR:-build-web}"
SITE="$BUILD/site"

bash scripts/web-deps.sh

# Only our cache's and web/'s pkg-config files: never the host's.
export PKG_CONFIG_LIBDIR="$NOCTA_WEB_PREFIX/lib/pkgconfig:$PWD/browser/pkgconfig"
# Our own code goes through ccache, its cache beside the libraries', so a
# rebuild, a clean build folder or a fresh clone compiles only what changed.
# Paths are kept relative to the clone, so another clone's objects match.
export CCACHE_DIR="$NOCTA_WEB_CACHE/ccache" CCACHE_BASEDIR="$PWD" CCACHE_COMPILERTYPE=clang
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-2G}"
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/browser/toolchain.cmake" > /dev/null
elif ((${#launcher[@]})) && ! grep -q "^CMAKE_CXX_COMPILER_LAUNCHER" "$BUILD/CMakeCache.txt"; then
  cmake "$BUILD" "${launcher[@]}" > /dev/null  # a folder made before ccache
fi
status=0
cmake --build "$BUILD" -j"$(nproc)" --target nocta > "$BUILD/build.log" 2>&1 || status=$?
grep -v "^\[" "$BUILD/build.log" || true
((status == 0)) || { echo "web: the build failed"; exit 1; }

# The data file: every asset, and the font cut to the game's characters.
rm -rf "$SITE" "$BUILD/fonts"
mkdir -p "$SITE" "$BUILD/fonts"
/usr/bin/python3 scripts/web-font.py . "$BUILD/fonts/NotoSansCJKjp-Regular.otf"
/usr/share/emscripten/tools/file_packager "$SITE/nocta.data" \
  --preload "assets@/assets" "$BUILD/fonts@/fonts" --js-output="$SITE/nocta-data.js" 2>&1 |
  grep -v "FORCE_FILESYSTEM" || true  # the engine is linked with it

cp "$BUILD/nocta.js" "$BUILD/nocta.wasm" browser/index.html browser/style.css "$SITE/"
# The loader learns the big files' sizes here: a server that compresses
# them sends the compressed length, which cannot drive the progress bar.
sizes="{\"nocta.wasm\": $(wc -c < "$SITE/nocta.wasm"), \"nocta.data\": $(wc -c < "$SITE/nocta.data")}"
sed "s/@SIZES@/$sizes/" browser/loader.js > "$SITE/loader.js"
# The service worker carries the build's stamp, so a new build installs a new
# one, which keeps that build's files apart from the last one's.
stamp=$(cat "$SITE"/* | sha256sum | cut -c1-16)
sed "s/@BUILD@/$stamp/" browser/sw.js > "$SITE/sw.js"

# Each file beside its compressed copy, so any static server that knows
# precompressed files (ours does: scripts/web-serve.py) sends a phone the
# small one; what a phone downloads, as is and so.
raw=$(cat "$SITE"/* | wc -c)
for f in "$SITE"/*; do gzip -9 -n -k "$f"; done
gz=$(cat "$SITE"/*.gz | wc -c)
echo "web: built $SITE ($((raw / 1024)) KiB, $((gz / 1024)) KiB compressed)"
