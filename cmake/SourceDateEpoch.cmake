# KUBOCVET_SOURCE_DATE_EPOCH: the time that stands for the build's in whatever it makes, so that
# two builds of the same sources give the same bytes: SOURCE_DATE_EPOCH where the caller sets
# it, else the time of the checkout's last commit, else the time of the top CMakeLists.txt.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(KUBOCVET_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    find_package(Git QUIET)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
            OUTPUT_VARIABLE KUBOCVET_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET RESULT_VARIABLE failed)
    endif()
    if(NOT GIT_FOUND OR failed OR NOT KUBOCVET_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt KUBOCVET_SOURCE_DATE_EPOCH "%s" UTC)
    endif()
endif()
