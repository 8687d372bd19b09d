# Configures devkit builds (-DMAYA_DEVKIT) against fake devkit trees laid out like the real one:
# include/maya/ with our own API headers and lib/ with empty stub libraries of the four API
# libraries, made here. Checks that the libraries are found in the devkit's lib/, else in
# MAYA_LOCATION's (CMake variable or environment), that a clear message names what is missing
# when neither has them, and that a full build compiles only source/ against the devkit's
# headers, without -Werror, links the stubs and OpenGL, and names the plug-in TORVELBrush.so.
# -DSOURCE_DIR= -DWORK_DIR= -DCXX=<compiler>
file(REMOVE_RECURSE "${WORK_DIR}")
set(libraries OpenMaya OpenMayaUI OpenMayaRender Foundation)

function(make_stub_libraries directory)
    file(MAKE_DIRECTORY "${directory}")
    file(WRITE "${WORK_DIR}/stub.cpp" "// an API library that defines nothing\n")
    foreach(library IN LISTS libraries)
        execute_process(COMMAND "${CXX}" -shared -fPIC -o "${directory}/lib${library}.so"
            "${WORK_DIR}/stub.cpp" RESULT_VARIABLE result ERROR_VARIABLE error)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "cannot build the stub ${library}: ${error}")
        endif()
    endforeach()
endfunction()

function(make_devkit root with_libraries)
    file(COPY "${SOURCE_DIR}/host/include/maya" DESTINATION "${root}/include")
    if(with_libraries)
        make_stub_libraries("${root}/lib")
    endif()
endfunction()

# Configures into WORK_DIR/<name>; sets configured (0/1), log and the cache's library path.
function(configure name devkit)
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}/${name}"
        -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_COMPILER=${CXX}" "-DMAYA_DEVKIT=${devkit}" ${ARGN}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(log "${output}" PARENT_SCOPE)
    if(result EQUAL 0)
        set(configured 1 PARENT_SCOPE)
        file(STRINGS "${WORK_DIR}/${name}/CMakeCache.txt" found REGEX "^MAYA_OpenMaya_LIBRARY:")
        set(found "${found}" PARENT_SCOPE)
    else()
        set(configured 0 PARENT_SCOPE)
    endif()
endfunction()

function(expect_library_from name prefix)
    if(NOT configured)
        message(FATAL_ERROR "${name}: configuring failed:\n${log}")
    endif()
    if(NOT found MATCHES "=${prefix}/lib/libOpenMaya.so$")
        message(FATAL_ERROR "${name}: OpenMaya found as '${found}', not in ${prefix}/lib")
    endif()
endfunction()

set(ENV{MAYA_LOCATION} "")
make_devkit("${WORK_DIR}/headers-only" FALSE)
make_devkit("${WORK_DIR}/full" TRUE)
make_stub_libraries("${WORK_DIR}/installation/lib")

# Neither the devkit nor an installation has the libraries.
configure(missing "${WORK_DIR}/headers-only")
if(configured OR NOT log MATCHES "Maya libraries not found: OpenMaya, OpenMayaUI, OpenMayaRender, Foundation"
   OR NOT log MATCHES "Set MAYA_LOCATION")
    message(FATAL_ERROR "missing: expected a failure naming the libraries and MAYA_LOCATION:\n${log}")
endif()

# A headers-only devkit takes the libraries of the installation, named either way.
configure(location-variable "${WORK_DIR}/headers-only" "-DMAYA_LOCATION=${WORK_DIR}/installation")
expect_library_from(location-variable "${WORK_DIR}/installation")
set(ENV{MAYA_LOCATION} "${WORK_DIR}/installation")
configure(location-environment "${WORK_DIR}/headers-only")
expect_library_from(location-environment "${WORK_DIR}/installation")

# The devkit's own lib/ comes first; the whole build.
configure(full "${WORK_DIR}/full")
expect_library_from(full "${WORK_DIR}/full")
set(ENV{MAYA_LOCATION} "")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK_DIR}/full" --parallel 2
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the devkit build failed:\n${output}")
endif()
if(NOT EXISTS "${WORK_DIR}/full/plug-ins/TORVELBrush.so")
    message(FATAL_ERROR "the devkit build made no plug-ins/TORVELBrush.so")
endif()

file(READ "${WORK_DIR}/full/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
if(count EQUAL 0)
    message(FATAL_ERROR "the devkit build compiled nothing")
endif()
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON file GET "${commands}" ${index} file)
    string(JSON command GET "${commands}" ${index} command)
    if(NOT file MATCHES "^${SOURCE_DIR}/source/")
        message(FATAL_ERROR "the devkit build compiled ${file}, outside source/")
    endif()
    if(NOT command MATCHES "${WORK_DIR}/full/include" OR command MATCHES "host/include"
       OR command MATCHES "-Werror")
        message(FATAL_ERROR "${file} was compiled with the wrong headers or flags:\n${command}")
    endif()
endforeach()

file(GLOB_RECURSE link_scripts "${WORK_DIR}/full/source/*/link.txt")
file(READ "${link_scripts}" link)
# CMake links a library without a soname by its path, or by -L and -l.
foreach(library IN LISTS libraries)
    if(NOT link MATCHES "${WORK_DIR}/full/lib/lib${library}.so" AND
       NOT (link MATCHES "-L${WORK_DIR}/full/lib[ \n]" AND link MATCHES "-l${library}[ \n]"))
        message(FATAL_ERROR "the plug-in is not linked to the devkit's ${library}:\n${link}")
    endif()
endforeach()
if(NOT link MATCHES "GL")
    message(FATAL_ERROR "the plug-in is not linked to OpenGL:\n${link}")
endif()
