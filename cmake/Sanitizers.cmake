if(GLEANER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# The fuzz targets link into the sanitizer build: every library gets the
# fuzzer's coverage hooks (which the sanitizer runtime answers when no
# fuzzer is linked, so the tests run from the same build as before) and
# only the programs under fuzz/ link the fuzzer's driver.
if(GLEANER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "GLEANER_FUZZ needs clang (e.g. -DCMAKE_CXX_COMPILER=clang++-14)")
  endif()
  if(NOT GLEANER_SANITIZE)
    message(FATAL_ERROR "GLEANER_FUZZ needs GLEANER_SANITIZE: a fuzzer finds little without the sanitizers")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
  # clang 14 cannot place the function-type check's data beside the coverage
  # hooks ("cannot represent a difference across sections"); g++ has no
  # such check, so the sanitizer build loses nothing it had.
  add_compile_options(-fno-sanitize=function)
endif()
