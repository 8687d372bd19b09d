# Imported target Maya::Maya for a real Maya 2026 devkit (-DMAYA_DEVKIT=<root>): the devkit's
# include/ and its OpenMaya, OpenMayaUI, OpenMayaRender and Foundation libraries, plus OpenGL.
find_package(OpenGL REQUIRED)

set(_maya_libs OpenMaya OpenMayaUI OpenMayaRender Foundation)
add_library(Maya::Maya INTERFACE IMPORTED)
target_include_directories(Maya::Maya INTERFACE "${MAYA_DEVKIT}/include")
foreach(_lib IN LISTS _maya_libs)
    find_library(MAYA_${_lib}_LIBRARY ${_lib} PATHS "${MAYA_DEVKIT}/lib" NO_DEFAULT_PATH REQUIRED)
    target_link_libraries(Maya::Maya INTERFACE "${MAYA_${_lib}_LIBRARY}")
endforeach()
target_link_libraries(Maya::Maya INTERFACE OpenGL::GL)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_compile_definitions(Maya::Maya INTERFACE Bits64_ UNIX _BOOL LINUX FUNCPROTO _GNU_SOURCE
        LINUX_64 REQUIRE_IOSTREAM)
elseif(APPLE)
    target_compile_definitions(Maya::Maya INTERFACE OSMac_ _BOOL REQUIRE_IOSTREAM)
elseif(WIN32)
    target_compile_definitions(Maya::Maya INTERFACE NT_PLUGIN _BOOL REQUIRE_IOSTREAM)
endif()
