# Compiles one source file against the stand-in's API headers and checks the outcome: with
# EXPECTED_ERROR the compile must fail and the compiler's message match it (a mistake the real
# headers refuse must be refused here too); without it, the compile must succeed.
execute_process(
    COMMAND ${COMPILER} -std=c++17 -fsyntax-only -I${INCLUDE_DIR} ${SOURCE}
    RESULT_VARIABLE exit_code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(EXPECTED_ERROR)
    if(exit_code EQUAL 0)
        message(FATAL_ERROR "${SOURCE} compiled, but the host's headers refuse it")
    endif()
    if(NOT "${output}${errors}" MATCHES "${EXPECTED_ERROR}")
        message(FATAL_ERROR "${SOURCE} failed without \"${EXPECTED_ERROR}\":\n${output}${errors}")
    endif()
elseif(NOT exit_code EQUAL 0)
    message(FATAL_ERROR "${SOURCE} should compile:\n${output}${errors}")
endif()
