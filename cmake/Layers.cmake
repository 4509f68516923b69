# Helpers that turn a folder of sources into a layer library, so a new file needs no CMake edit.

# fw_layer_library(NAME <target> DIRS <dir>... [FILES <file>...] [LINKS <target>...])
# Globs every .cpp under the given folders (re-globbed at build time). A layer with no source yet
# becomes an interface library, so its dependants still configure.
function(fw_layer_library)
  cmake_parse_arguments(L "" "NAME" "DIRS;FILES;LINKS" ${ARGN})
  set(sources ${L_FILES})
  foreach(dir ${L_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${L_NAME} STATIC ${sources})
    target_include_directories(${L_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${L_NAME} PUBLIC ${L_LINKS} fw_options)
  else()
    add_library(${L_NAME} INTERFACE)
    target_include_directories(${L_NAME} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${L_NAME} INTERFACE ${L_LINKS} fw_options)
  endif()
endfunction()
