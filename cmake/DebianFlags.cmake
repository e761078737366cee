# Releases for Linux get Debian's hardening: what dpkg-buildflags gives with
# DEB_BUILD_MAINT_OPTIONS=hardening=+all (tests/packaging checks that none of it is missing),
# and the stack clash protection that newer releases of dpkg add. Not -fcf-protection: Debian
# 12's C start files carry no marking of it, so the linker drops it from every program and its
# instructions would be dead weight. And they do not depend on where the tree or the build lies.
# The optimisation stays the project's own; a debug build keeps its paths for the debugger, and
# the sanitizers bring their own checks, which fortified functions would only get in the way of.
# Not the page: Emscripten's C library has no stack guard for the protector to link against.
option(KUBOCVET_HARDEN "Build releases with Debian's hardening flags" ON)

if(KUBOCVET_HARDEN AND NOT WIN32 AND NOT MSVC AND NOT EMSCRIPTEN AND NOT KUBOCVET_SANITIZE)
    set(release "$<NOT:$<CONFIG:Debug>>")
    # Fortified functions, the stack protector, and warnings of format strings that are no
    # literal, which the fortified printf family would trust; the stack clash protection.
    set(KUBOCVET_HARDENING_COMPILE_FLAGS
        -fstack-protector-strong -Wformat -Werror=format-security -Wdate-time -D_FORTIFY_SOURCE=2
        -fstack-clash-protection)
    # Relocations read-only once resolved, all of them at start-up.
    set(KUBOCVET_HARDENING_LINK_FLAGS -Wl,-z,relro -Wl,-z,now)
    add_compile_options("$<${release}:${KUBOCVET_HARDENING_COMPILE_FLAGS}>")
    add_link_options("$<${release}:${KUBOCVET_HARDENING_LINK_FLAGS}>")
    # A position-independent program, loaded at a random address.
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    # No path of the checkout or of the build in the program.
    add_compile_options("$<${release}:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.;-ffile-prefix-map=${PROJECT_BINARY_DIR}=.>")
endif()
