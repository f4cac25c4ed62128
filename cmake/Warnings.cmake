# Every target of ours compiles warning-free at the strictest common level.
function(gleaner_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
