# Settings the browser toolchain (Debian's emscripten 3.1.6) needs; with any
# other compiler they do nothing.

# gleaner_node_program(TARGET [LINK OPTIONS...]): a program the browser build
# links at -O2 for node to run, as the player's build would be optimised.
function(gleaner_node_program target)
  if(NOT EMSCRIPTEN)
    return()
  endif()
  # Node 18 and later offer fetch, which the 3.1.6 loader then tries on a
  # file path; compiling the module synchronously skips the loader's fetch.
  # Exiting the runtime flushes standard output and hands main's result to
  # node as the exit code.
  target_link_options(${target} PRIVATE -O2 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
                      -sALLOW_MEMORY_GROWTH=1 ${ARGN})
endfunction()

if(NOT EMSCRIPTEN)
  return()
endif()

# Its libc++ has coroutines only under std::experimental, which clang 14
# flags as deprecated at every coroutine; engine/routine/Coroutine.h already
# hides the namespace, so the warning has nothing left to tell us.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The toolchain only throws by default: a catch aborts instead. The code
# catches (a bad command line, a broken settings file), so catching is on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Linking runs em++'s JavaScript optimiser on node, and it requires acorn.
# Debian installs node modules here, where a node from elsewhere never looks.
find_path(GLEANER_NODE_MODULES acorn/package.json
  PATHS /usr/share/nodejs /usr/lib/nodejs
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT GLEANER_NODE_MODULES)
  message(FATAL_ERROR "node's acorn module is missing: run scripts/install-deps.sh")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${GLEANER_NODE_MODULES})
