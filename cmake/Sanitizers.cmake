if(GLEANER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# The fuzz targets link into the sanitizer build: every library carries the
# coverage counters the fuzzer steers by (which the sanitizer runtime
# answers when no fuzzer is linked, so the tests run from the same build as
# before) and only the programs under fuzz/ link the fuzzer's driver. The
# counters cost the tests next to nothing; tracing every comparison as well,
# as -fsanitize=fuzzer-no-link does, made them twice as slow, so only the
# stage reader traces them (fuzz/CMakeLists.txt). String comparisons reach
# the fuzzer anyway, through the sanitizer's interceptors.
if(GLEANER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GLEANER_FUZZ needs clang (e.g. -DCMAKE_CXX_COMPILER=clang++-14)")
  endif()
  if(NOT GLEANER_SANITIZE)
    message(FATAL_ERROR "GLEANER_FUZZ needs GLEANER_SANITIZE: a fuzzer finds little without the sanitizers")
  endif()
  add_compile_options(-fsanitize-coverage=inline-8bit-counters,pc-table)
  # clang 14 cannot place the function-type check's data beside the coverage
  # table ("cannot represent a difference across sections"); g++ has no
  # such check, so the sanitizer build loses nothing it had.
  add_compile_options(-fno-sanitize=function)
endif()
