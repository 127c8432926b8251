cmake_minimum_required(VERSION 3.25)
# Fails when a file of src/ includes a header of a folder its layer may not see.
#   cmake -DSOURCE_DIR=<the project's folder> -P cmake/check_layers.cmake
# One row per folder: the folders whose headers its files may include (its own always).

# The interactive program, bottom up: the platform, the model, the core every command uses,
# the commands, start-up; the virtual printer of the printer ports stands on the platform.
set(commands units survey files reports closure map)
set(allowed_platform "")
set(allowed_model "")
set(allowed_core model platform)
foreach(folder ${commands})
  set(allowed_${folder} core model platform geomag)
endforeach()
set(allowed_app core model platform geomag ${commands})
set(allowed_page model platform)

# The declination models stand alone (their files come in through a reader), so both the
# command-line tools and the parameter dialogue ask them.
set(allowed_geomag "")

# The command-line tools, bottom up: the tract; the readers of descriptions and survey files,
# the coordinate geometry; the plat and the exports, which state a closure; the tools
# themselves; the deed desk in the browser, which runs the tools' layers for its pages.
set(allowed_tract "")
set(allowed_deed tract model platform)
set(allowed_cogo tract)
set(allowed_plat tract cogo geomag platform)
set(allowed_export tract cogo platform)
set(allowed_tools tract geomag deed cogo plat export model platform)
set(allowed_serve tools tract geomag deed cogo plat export model platform)
set(allowed_cli tools serve)

# The calls from one command to another that the program's design makes; each is stated in
# the header it includes. "folder:header".
set(allowed_calls
    "files:units/parameter_dialogue.h"  # R runs the parameter review
    "map:files/data_commands.h"         # K reads the test square as R does
    "survey:map/map_plot.h")            # S draws the instant map

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(failures 0)
foreach(source ${sources})
  if(NOT source MATCHES "/")
    continue()  # the executable sees every layer
  endif()
  string(REGEX REPLACE "/.*" "" folder "${source}")
  if(NOT DEFINED allowed_${folder})
    message(NOTICE "src/${folder} has no row in cmake/check_layers.cmake")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      continue()
    endif()
    string(REGEX REPLACE "/.*" "" target "${header}")
    if(target STREQUAL folder OR target IN_LIST allowed_${folder}
       OR "${folder}:${header}" IN_LIST allowed_calls)
      continue()
    endif()
    message(NOTICE "src/${source} includes \"${header}\": src/${folder} may not see src/${target}")
    math(EXPR failures "${failures} + 1")
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) against the layers")
endif()
message(STATUS "Every include of src/ runs down the layers")
