# Each module lists its sources by globbing its own folder so that adding a file
# needs no edit here; CONFIGURE_DEPENDS re-globs on every build.
function(closecall_glob out)
  set(result)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
