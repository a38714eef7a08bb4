# Sourced by the web scripts: where the browser build keeps its cache, and
# what Debian's emscripten needs from the environment.
# The library builds live outside the work tree, so that a fresh clone, a
# `git clean` or another work tree reuses them.
NOCTA_WEB_CACHE="${NOCTA_WEB_CACHE:-$HOME/.cache/nocta-web}"
NOCTA_WEB_PREFIX="$NOCTA_WEB_CACHE/prefix"
# The compiler's JavaScript steps need Debian's node modules (acorn), but the
# Node.js on these machines does not look in Debian's module folder.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
export NOCTA_WEB_CACHE NOCTA_WEB_PREFIX
