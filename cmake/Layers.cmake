# Every folder of the game is one library, and a library sees only the headers of the
# libraries it links. Each library gets an include root of its own in the build tree that
# holds a single link to its folder, so `#include "state/..."` from `rules/` does not even
# find the file: a dependency pointing the wrong way fails the build. The game's programs (the
# game, its tools, the tests, benchmarks and fuzz harness) are made by tickrow_program, so
# that every target of ours is compiled with the same warnings.

# Warnings are errors for the game's developers and CI (scripts/test.sh and .ci/run turn the
# option on), never for a player or packager building with another compiler.
set(TICKROW_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
# GCC 12 at -O3 warns of overlapping copies inside std::string's own assignment of a short
# literal (GCC bug 105651), a false warning about the library, not about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND TICKROW_WARNINGS -Wno-restrict)
endif()
if(TICKROW_WARNINGS_AS_ERRORS)
  list(APPEND TICKROW_WARNINGS -Werror)
endif()

# tickrow_warnings(<target>): the game's warnings on the target's own sources.
function(tickrow_warnings target)
  target_compile_options(${target} PRIVATE ${TICKROW_WARNINGS})
endfunction()

if(TICKROW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# tickrow_layer(<name> [SOURCES ...] [DEPENDS ...] [SYSTEM_DEPENDS ...]), called from the
# library's own folder. Its headers are included by their path from the top of the tree
# ("backends/sdl/SdlBackend.h"). A layer without sources is one of headers alone.
function(tickrow_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;SYSTEM_DEPENDS" ${ARGN})
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(root "${CMAKE_BINARY_DIR}/include/${name}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
  if(NOT ARG_SOURCES)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${root}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${root}")
  tickrow_warnings(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_SYSTEM_DEPENDS})
endfunction()

# tickrow_program(<name> SOURCES ... [DEPENDS ...]): one of the game's programs, linked with
# what it depends on.
function(tickrow_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  tickrow_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
endfunction()
