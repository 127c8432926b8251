cmake_minimum_required(VERSION 3.25)
# Fails when a .cpp file of src/, tests/, bench/ or fuzz/ is named in no CMakeLists.txt: each
# target lists its sources, so a new file must be added to its target's list to be built.
#   cmake -DSOURCE_DIR=<the project's folder> -P cmake/check_sources_listed.cmake

file(GLOB_RECURSE lists ${SOURCE_DIR}/CMakeLists.txt ${SOURCE_DIR}/src/*/CMakeLists.txt
     ${SOURCE_DIR}/fuzz/CMakeLists.txt)
set(text "")
foreach(list ${lists})
  file(READ ${list} contents)
  string(APPEND text "${contents}")
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/tests/*.cpp
     ${SOURCE_DIR}/bench/*.cpp ${SOURCE_DIR}/fuzz/*.cpp)
set(missing 0)
foreach(source ${sources})
  get_filename_component(name ${source} NAME)
  string(REGEX REPLACE "_fuzz\\.cpp$" "" target "${name}")
  string(FIND "${text}" "${name}" at)
  string(FIND "${text}" "${target}" at_target)
  if(at EQUAL -1 AND (NOT source MATCHES "^fuzz/" OR at_target EQUAL -1))
    message(NOTICE "${source} is in no target's list of sources")
    math(EXPR missing "${missing} + 1")
  endif()
endforeach()
if(missing GREATER 0)
  message(FATAL_ERROR "${missing} source file(s) built by no target")
endif()
message(STATUS "Every source file is in a target's list")
