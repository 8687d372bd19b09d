# "cmake --install" lays out the module folder for the platform of the build:
#   <prefix>/TORVELBrush.mod
#   <prefix>/TORVELBrush/plug-ins/TORVELBrush.so|.mll|.bundle
#   <prefix>/TORVELBrush/scripts/*.mel
#   <prefix>/TORVELBrush/icons/TORVELBrush.svg
# The host reads the .mod from a folder on its module path and adds the three sub-folders to
# its plug-in, script and icon paths.
if(WIN32)
    set(TORVEL_MODULE_PLATFORM win64)
elseif(APPLE)
    set(TORVEL_MODULE_PLATFORM mac)
else()
    set(TORVEL_MODULE_PLATFORM linux)
endif()

configure_file(${PROJECT_SOURCE_DIR}/module/TORVELBrush.mod.in
    ${PROJECT_BINARY_DIR}/module/TORVELBrush.mod @ONLY)

install(FILES ${PROJECT_BINARY_DIR}/module/TORVELBrush.mod DESTINATION .)
install(TARGETS TORVELBrush
    LIBRARY DESTINATION TORVELBrush/plug-ins
    RUNTIME DESTINATION TORVELBrush/plug-ins)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/scripts/ DESTINATION TORVELBrush/scripts
    FILES_MATCHING PATTERN "*.mel")
install(FILES ${PROJECT_SOURCE_DIR}/icons/TORVELBrush.svg DESTINATION TORVELBrush/icons)
