# Settings the browser toolchain (Debian's emscripten 3.1.6) needs; with any
# other compiler this file does nothing.
if(NOT EMSCRIPTEN)
  return()
endif()

# Its libc++ has coroutines only under std::experimental, which clang 14
# flags as deprecated at every coroutine; engine/routine/Coroutine.h already
# hides the namespace, so the warning has nothing left to tell us.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Linking runs em++'s JavaScript optimiser on node, and it requires acorn.
# Debian installs node modules here, where a node from elsewhere never looks.
find_path(GLEANER_NODE_MODULES acorn/package.json
  PATHS /usr/share/nodejs /usr/lib/nodejs
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT GLEANER_NODE_MODULES)
  message(FATAL_ERROR "node's acorn module is missing: run scripts/install-deps.sh")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${GLEANER_NODE_MODULES})
