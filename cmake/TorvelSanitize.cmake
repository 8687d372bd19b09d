# TORVEL_SANITIZE builds every target of ours with AddressSanitizer and UndefinedBehaviorSanitizer.
# A report stops the program (no recovery), so any finding fails the test that hit it.
# Visibility stays at its default: UBSan's vptr check needs the type information of the classes
# in the plug-in library and the host libraries, which are opened with dlopen, to be exported.
option(TORVEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(TORVEL_SANITIZE)
    set(_torvel_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_options(${_torvel_sanitizers} -fno-omit-frame-pointer)
    add_link_options(${_torvel_sanitizers})
endif()
