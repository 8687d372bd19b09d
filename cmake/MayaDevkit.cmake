# Imported target Maya::Maya for a real Maya 2026 devkit (-DMAYA_DEVKIT=<root>): the devkit's
# include/ and the OpenMaya, OpenMayaUI, OpenMayaRender and Foundation libraries, plus OpenGL,
# with which the plug-in draws the brush outline in the legacy viewport.
#
# The libraries are looked for in the devkit's lib/ and then in the lib/ of the host
# installation named by MAYA_LOCATION (a CMake variable, or else the environment variable):
# some platforms' devkits ship only headers and link against the installed host.
find_package(OpenGL REQUIRED)

if(NOT EXISTS "${MAYA_DEVKIT}/include/maya/MFnPlugin.h")
    message(FATAL_ERROR "MAYA_DEVKIT=${MAYA_DEVKIT} is no Maya devkit: "
        "include/maya/MFnPlugin.h is missing there")
endif()

if(NOT MAYA_LOCATION AND DEFINED ENV{MAYA_LOCATION})
    set(MAYA_LOCATION "$ENV{MAYA_LOCATION}")
endif()
set(MAYA_LOCATION "${MAYA_LOCATION}" CACHE PATH
    "Maya 2026 installation whose lib/ holds the API libraries when the devkit has none")

set(_maya_lib_dirs "${MAYA_DEVKIT}/lib")
if(MAYA_LOCATION)
    list(APPEND _maya_lib_dirs "${MAYA_LOCATION}/lib")
    if(APPLE)
        list(APPEND _maya_lib_dirs "${MAYA_LOCATION}/Maya.app/Contents/MacOS")
    endif()
endif()

set(_maya_libs OpenMaya OpenMayaUI OpenMayaRender Foundation)
set(_maya_missing)
add_library(Maya::Maya INTERFACE IMPORTED)
target_include_directories(Maya::Maya INTERFACE "${MAYA_DEVKIT}/include")
foreach(_lib IN LISTS _maya_libs)
    find_library(MAYA_${_lib}_LIBRARY ${_lib} PATHS ${_maya_lib_dirs} NO_DEFAULT_PATH)
    if(MAYA_${_lib}_LIBRARY)
        target_link_libraries(Maya::Maya INTERFACE "${MAYA_${_lib}_LIBRARY}")
    else()
        list(APPEND _maya_missing ${_lib})
    endif()
endforeach()
if(_maya_missing)
    list(JOIN _maya_missing ", " _missing_text)
    list(JOIN _maya_lib_dirs "\n  " _dirs_text)
    message(FATAL_ERROR "Maya libraries not found: ${_missing_text}. Looked in:\n  ${_dirs_text}\n"
        "Set MAYA_LOCATION (CMake variable or environment) to the Maya 2026 installation "
        "whose lib/ holds them.")
endif()
message(STATUS "Maya devkit: headers in ${MAYA_DEVKIT}/include, libraries "
    "${MAYA_OpenMaya_LIBRARY} and the others beside it")

target_link_libraries(Maya::Maya INTERFACE OpenGL::GL)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_compile_definitions(Maya::Maya INTERFACE Bits64_ UNIX _BOOL LINUX FUNCPROTO _GNU_SOURCE
        LINUX_64 REQUIRE_IOSTREAM)
elseif(APPLE)
    target_compile_definitions(Maya::Maya INTERFACE OSMac_ _BOOL REQUIRE_IOSTREAM)
elseif(WIN32)
    target_compile_definitions(Maya::Maya INTERFACE NT_PLUGIN _BOOL REQUIRE_IOSTREAM)
endif()
