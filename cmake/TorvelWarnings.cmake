# Warnings for our own targets: all of them on, and none may stay.
function(torvel_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Shared libraries of the stand-in must resolve every symbol against the layers they link,
# so a layer that reaches upwards fails to link.
function(torvel_layer_library target)
    add_library(${target} SHARED ${ARGN})
    torvel_warnings(${target})
    if(NOT TORVEL_ALLOW_UNDEFINED)
        target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
endfunction()
