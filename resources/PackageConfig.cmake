# Read by CPack before it makes each package: it fails, in one line that names what to install,
# where the package would come out broken, strips the program as Debian does, and dates every
# file of the package by the tree.
if(CPACK_GENERATOR STREQUAL "DEB")
    list(APPEND CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripAsDebian.cmake)
    # Without dpkg-shlibdeps CPack only warns and writes the package with none of the
    # libraries in its Depends, and it installs but does not start. Looked for on the PATH
    # alone, so that a check can take it away.
    find_program(KUBOCVET_DPKG_SHLIBDEPS dpkg-shlibdeps NO_CACHE NO_CMAKE_SYSTEM_PATH)
    if(NOT KUBOCVET_DPKG_SHLIBDEPS)
        message(FATAL_ERROR "install dpkg-dev: the package's Depends come from its dpkg-shlibdeps")
    endif()
endif()

# Every file, folder and archive member of the package carries the time of the tree's last
# commit (or, outside a checkout, of the change log's last entry), not of the build: two
# builds of one tree give the same bytes. A SOURCE_DATE_EPOCH given from outside wins.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C "${CPACK_KUBOCVET_SOURCE_DIR}" log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
    if(failed OR NOT epoch MATCHES "^[0-9]+$")
        file(STRINGS "${CPACK_KUBOCVET_SOURCE_DIR}/resources/changelog" signed REGEX "^ -- " LIMIT_COUNT 1)
        string(REGEX REPLACE "^ -- [^>]*>  " "" date "${signed}")
        execute_process(COMMAND date -u -d "${date}" +%s
            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()
