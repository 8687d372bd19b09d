# Runs torvel-host with ARGUMENTS (separated by |) and checks its exit code and output.
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
execute_process(COMMAND ${HOST} ${arguments} RESULT_VARIABLE exit_code OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
if(NOT exit_code STREQUAL EXPECTED_EXIT)
    message(FATAL_ERROR "torvel-host exited with ${exit_code}, expected ${EXPECTED_EXIT}:\n"
        "${output}${errors}")
endif()
if(EXPECTED_OUTPUT AND NOT output MATCHES "${EXPECTED_OUTPUT}")
    message(FATAL_ERROR "torvel-host printed no \"${EXPECTED_OUTPUT}\":\n${output}${errors}")
endif()
