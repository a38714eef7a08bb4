# The browser version of the executable: WebGL 2, OpenAL on Web Audio, the
# data folder in browser storage. The page, the loader and the data file
# around it are made by scripts/web-build.sh.
target_link_options(nocta PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # The house's meshes, physics and navigation grow past any fixed guess.
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # The data file comes from a separate package step, so the file system is
  # kept even though no file is linked in; IDBFS keeps the data folder.
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','ccall']"
  -sENVIRONMENT=web
  # The page's loader fetches the files itself (for its progress bar) and
  # hands them over; nothing is written as HTML by the compiler.
  -sEXIT_RUNTIME=0)

