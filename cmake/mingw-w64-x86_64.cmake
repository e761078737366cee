# Cross-building the Windows program with Debian's MinGW-w64 (g++-mingw-w64-x86-64):
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The posix-threads flavour of the compiler, because GoogleTest needs std::mutex, which the
# win32 flavour lacks. Test programs run under wine, through scripts/wine-run.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KUBOCVET_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KUBOCVET_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KUBOCVET_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KUBOCVET_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KUBOCVET_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest and GoogleTest's test discovery run the programs through wine.
get_filename_component(KUBOCVET_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KUBOCVET_SOURCE_ROOT}/scripts/wine-run)
