# TORVEL_SANITIZE builds every target of ours with AddressSanitizer and UndefinedBehaviorSanitizer.
# A report stops the program (no recovery), so any finding fails the test that hit it.
# Visibility stays at its default: UBSan's vptr check needs the type information of the classes
# in the plug-in library and the host libraries, which are opened with dlopen, to be exported.
option(TORVEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(TORVEL_SANITIZE)
    set(_torvel_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_options(${_torvel_sanitizers} -fno-omit-frame-pointer)
    add_link_options(${_torvel_sanitizers})
    # GCC's flow analysis sees the sanitizers' instrumentation and reports uninitialised values
    # that are not there (in std::regex's own code, for one); it stays a warning here.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-error=maybe-uninitialized)
    endif()
endif()

# TORVEL_FUZZ (clang only) builds the libFuzzer targets in tests/fuzz, with every target of
# ours instrumented for coverage and checked by AddressSanitizer and UBSan.
option(TORVEL_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(TORVEL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TORVEL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    set(_torvel_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_options(-fsanitize=fuzzer-no-link ${_torvel_sanitizers} -fno-omit-frame-pointer)
    add_link_options(${_torvel_sanitizers})
endif()

# clang links the sanitizer runtimes into programs only; our shared libraries find its symbols
# there when they are loaded, so they cannot be linked with --no-undefined.
if((TORVEL_SANITIZE OR TORVEL_FUZZ) AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(TORVEL_ALLOW_UNDEFINED ON)
endif()
