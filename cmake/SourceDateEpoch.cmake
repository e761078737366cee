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
        # A new commit configures the tree again, so that its outputs take the new time.
        execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --absolute-git-dir
            OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(git_dir AND EXISTS ${git_dir}/logs/HEAD)
            set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${git_dir}/logs/HEAD)
        endif()
    endif()
    if(NOT GIT_FOUND OR failed OR NOT KUBOCVET_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt KUBOCVET_SOURCE_DATE_EPOCH "%s" UTC)
    endif()
endif()
