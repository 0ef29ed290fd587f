# The browser build: the same libraries compiled to WebAssembly with Emscripten (configure
# with `emcmake cmake`). It has no SDL window and no benchmarks; it builds the game's page for
# the browser and the core's tests, which run under node.

if(TICKROW_SANITIZE OR TICKROW_BUILD_FUZZERS)
  message(FATAL_ERROR "The browser build has no sanitizers or fuzz harnesses")
endif()
set(TICKROW_BUILD_SDL OFF CACHE BOOL "" FORCE)
set(TICKROW_BUILD_BENCHMARKS OFF CACHE BOOL "" FORCE)

# The game throws and catches (bad screen names, a behaviour's error), so exceptions are
# compiled in everywhere.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
# Optimised across the libraries at link time: the program a player downloads is a tenth
# smaller, with the same optimisation level (so no slower a frame).
add_compile_options(-flto)
add_link_options(-flto)

# The optimiser that runs at link time is a node program that needs Debian's acorn module.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Under node the generated loader would fetch the WebAssembly file by its path, which node's
# fetch cannot do; without fetch it reads the file instead.
find_program(TICKROW_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${TICKROW_NODE};--no-experimental-fetch")

# Test programs run under node on the real file system (their temporary folders and the
# fuzz corpus are real files), and report their result as node's exit code.
set(TICKROW_NODE_TEST_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)

# Its C++ library has coroutines only under their experimental name (see engine/Coroutine.h),
# which this compiler warns will go away in a later version than the one the build uses.
list(APPEND TICKROW_WARNINGS -Wno-deprecated-experimental-coroutine)
