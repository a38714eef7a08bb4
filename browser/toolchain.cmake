# The browser build's toolchain: Debian's emscripten, plus what its old
# standard library and our cache of browser libraries need. Used by
# scripts/web-build.sh as CMAKE_TOOLCHAIN_FILE.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The libraries built by scripts/web-deps.sh (and their pkg-config files)
# are found like the system's own.
list(APPEND CMAKE_FIND_ROOT_PATH "$ENV{NOCTA_WEB_PREFIX}")

# The game throws for broken content and bad input; the prebuilt runtime has
# the JavaScript-based exception support only. browser/include stands in for the
# headers the browser's libraries lack (<coroutine>, <epoxy/gl.h>).
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -isystem ${CMAKE_CURRENT_LIST_DIR}/include -Wno-deprecated-experimental-coroutine")
set(CMAKE_C_FLAGS_INIT "-isystem ${CMAKE_CURRENT_LIST_DIR}/include")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
