# Writes OUT with the build's identity: the source commit, and a hash of the
# changes not yet committed, so two builds of different code never share one.
# Run at every build; the file is rewritten only when the identity changes.
execute_process(COMMAND git -C ${SRC} rev-parse HEAD OUTPUT_VARIABLE head
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR head STREQUAL "")
  set(id "${VERSION}-source")
else()
  execute_process(COMMAND git -C ${SRC} diff HEAD -- . OUTPUT_VARIABLE changes ERROR_QUIET)
  execute_process(COMMAND git -C ${SRC} ls-files --others --exclude-standard -- engine game app
                  OUTPUT_VARIABLE added ERROR_QUIET)
  string(SUBSTRING "${head}" 0 16 id)
  if(NOT "${changes}${added}" STREQUAL "")
    string(SHA1 hash "${changes}${added}")
    string(SUBSTRING "${hash}" 0 12 hash)
    set(id "${id}+${hash}")
  endif()
endif()
set(text "#define NOCTA_BUILD_IDENTITY \"${VERSION} ${id}\"\n")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT "${old}" STREQUAL "${text}")
  file(WRITE ${OUT} "${text}")
endif()
