# The demo preset configures without GoogleTest and Google Benchmark, and the default preset
# afterwards builds the tests again in the same build folder (as the README's two commands
# share build/). Run with -DSOURCE_DIR=... -DWORK_DIR=... -P PresetSwitch.cmake.
file(REMOVE_RECURSE ${WORK_DIR})

function(configure preset)
    execute_process(COMMAND ${CMAKE_COMMAND} --preset ${preset} -B ${WORK_DIR} ${ARGN}
        WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "configuring with the ${preset} preset failed:\n${output}")
    endif()
endfunction()

function(expect_tests expected)
    file(STRINGS ${WORK_DIR}/CMakeCache.txt line REGEX "^TORVEL_TESTS:BOOL=")
    if(NOT line STREQUAL "TORVEL_TESTS:BOOL=${expected}")
        message(FATAL_ERROR "after ${ARGV1}: ${line}, expected ${expected}")
    endif()
endfunction()

configure(demo -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
expect_tests(OFF "the demo preset")
configure(default -UCMAKE_DISABLE_FIND_PACKAGE_GTest -UCMAKE_DISABLE_FIND_PACKAGE_benchmark)
expect_tests(ON "the default preset")
file(REMOVE_RECURSE ${WORK_DIR})
