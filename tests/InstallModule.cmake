# Installs the build into a fresh folder and checks the module layout that the host reads:
# the .mod for this platform beside TORVELBrush/ with plug-ins/, scripts/ and icons/, every
# shipped script and the icon in place, and the installed plug-in loading in torvel-host, also
# by name after an unload.
# -DBUILD_DIR= -DSOURCE_DIR= -DPREFIX= -DHOST= -DPLUGIN_FILE=<file name> -DVERSION=
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

function(expect_file path)
    if(NOT EXISTS "${PREFIX}/${path}")
        message(FATAL_ERROR "the module lacks ${path}")
    endif()
endfunction()

set(module TORVELBrush)
expect_file(TORVELBrush.mod)
expect_file(${module}/plug-ins/${PLUGIN_FILE})
expect_file(${module}/icons/TORVELBrush.svg)
file(GLOB scripts RELATIVE "${SOURCE_DIR}/scripts" "${SOURCE_DIR}/scripts/*.mel")
foreach(script IN LISTS scripts)
    expect_file(${module}/scripts/${script})
endforeach()

if(CMAKE_HOST_WIN32)
    set(platform win64)
elseif(CMAKE_HOST_APPLE)
    set(platform mac)
else()
    set(platform linux)
endif()
file(STRINGS "${PREFIX}/TORVELBrush.mod" lines)
set(expected "+ MAYAVERSION:2026 PLATFORM:${platform} TORVELBrush ${VERSION} ./TORVELBrush"
    "plug-ins: plug-ins" "scripts: scripts" "icons: icons")
if(NOT lines STREQUAL expected)
    message(FATAL_ERROR "TORVELBrush.mod reads\n${lines}\ninstead of\n${expected}")
endif()

# Loaded from the module, and found there again by name after an unload.
set(plugin "${PREFIX}/${module}/plug-ins/${PLUGIN_FILE}")
execute_process(COMMAND "${HOST}" --plugin "${plugin}" -c "pluginInfo -query -path TORVELBrush"
    -c "unloadPlugin TORVELBrush" -c "loadPlugin TORVELBrush"
    -c "pluginInfo -query -path TORVELBrush"
    INPUT_FILE /dev/null RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(loaded "Result: [^\n]*${module}/plug-ins/${PLUGIN_FILE}")
if(NOT result EQUAL 0 OR NOT output MATCHES "${loaded}.*Result: TORVELBrush //.*${loaded}")
    message(FATAL_ERROR "the installed plug-in did not load (exit ${result}):\n${output}")
endif()
