# Warnings for our own targets: all of them on, and none may stay in the stand-in build. A
# devkit build keeps them as warnings: another compiler or devkit may warn where ours does not.
function(torvel_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra)
    endif()
    if(NOT MAYA_DEVKIT)
        target_compile_options(${target} PRIVATE $<IF:$<CXX_COMPILER_ID:MSVC>,/WX,-Werror>)
    endif()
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
