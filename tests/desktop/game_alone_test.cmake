# cmake -DSOURCE=... -DSCRATCH=... -P: the game alone configures without
# GoogleTest and Google Benchmark (a package build) and offers no test or
# benchmark target.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${SCRATCH} -G Ninja -DZORVI_BUILD_TESTS=OFF
                        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
                RESULT_VARIABLE configured OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the game alone does not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${SCRATCH} --target help OUTPUT_VARIABLE targets
                RESULT_VARIABLE listed)
if(NOT listed EQUAL 0 OR NOT targets MATCHES "(^|\n)zorvi:")
  message(FATAL_ERROR "no zorvi target:\n${targets}")
endif()
if(targets MATCHES "(tests|bench)_[a-z_]+:")
  message(FATAL_ERROR "a test or benchmark target in the game alone: ${CMAKE_MATCH_0}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
