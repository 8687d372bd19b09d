# Runs torvel-host with ARGUMENTS (separated by |) and checks its exit code and output: it must
# match EXPECTED_OUTPUT and, when given, not match UNEXPECTED_OUTPUT. Standard input is
# INPUT_FILE (a script piped in), else empty, so that no run waits for a terminal.
# With WORKING_DIRECTORY it runs there (made when missing), and with MAKE_DIRECTORY it first
# makes that folder inside it (for sessions that write files into it).
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
set(options)
if(WORKING_DIRECTORY)
    file(MAKE_DIRECTORY "${WORKING_DIRECTORY}")
    list(APPEND options WORKING_DIRECTORY "${WORKING_DIRECTORY}")
    if(MAKE_DIRECTORY)
        file(MAKE_DIRECTORY "${WORKING_DIRECTORY}/${MAKE_DIRECTORY}")
    endif()
endif()
if(NOT INPUT_FILE)
    set(INPUT_FILE /dev/null)
endif()
execute_process(COMMAND ${HOST} ${arguments} ${options} INPUT_FILE "${INPUT_FILE}"
    RESULT_VARIABLE exit_code
    OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT exit_code STREQUAL EXPECTED_EXIT)
    message(FATAL_ERROR "torvel-host exited with ${exit_code}, expected ${EXPECTED_EXIT}:\n"
        "${output}${errors}")
endif()
# Messages of the program itself (a file it cannot read) go to the error stream.
if(EXPECTED_OUTPUT AND NOT "${output}${errors}" MATCHES "${EXPECTED_OUTPUT}")
    message(FATAL_ERROR "torvel-host printed no \"${EXPECTED_OUTPUT}\":\n${output}${errors}")
endif()
if(UNEXPECTED_OUTPUT AND "${output}${errors}" MATCHES "${UNEXPECTED_OUTPUT}")
    message(FATAL_ERROR "torvel-host printed \"${UNEXPECTED_OUTPUT}\":\n${output}${errors}")
endif()
