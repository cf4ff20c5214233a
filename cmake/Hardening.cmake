# The flags distributions build C and C++ tools with: fortified calls, stack
# protection, control-flow protection, a position-independent executable and
# a read-only relocation table bound at start. Flags a caller passes in
# CXXFLAGS and LDFLAGS come first and are kept.
add_library(encircle_hardening INTERFACE)
if(ENCIRCLE_HARDENING AND NOT WIN32 AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    # Fortifying needs an optimised build; a level the caller chose is kept.
    if(NOT "${CMAKE_CXX_FLAGS}" MATCHES "_FORTIFY_SOURCE")
        target_compile_options(encircle_hardening INTERFACE
            "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    endif()
    # Not every target has every protection (control-flow protection is
    # x86's alone): each is used where the compiler takes it.
    include(CheckCXXCompilerFlag)
    foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
        string(MAKE_C_IDENTIFIER "ENCIRCLE_HAS${flag}" supported)
        check_cxx_compiler_flag(${flag} ${supported})
        if(${supported})
            target_compile_options(encircle_hardening INTERFACE ${flag})
        endif()
    endforeach()
    target_link_options(encircle_hardening INTERFACE
        -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
endif()
