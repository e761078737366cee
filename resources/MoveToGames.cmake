# Run by CPack between installing into its staging directory and building the package: moves
# the program from usr/bin to usr/games, where Debian's games section keeps its programs.
set(staging "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${staging}/bin/kubocvet")
    message(FATAL_ERROR "no program to move at ${staging}/bin/kubocvet")
endif()
file(MAKE_DIRECTORY "${staging}/games")
# A folder made here would take the builder's umask; the package's are 755 whatever it is.
file(CHMOD "${staging}/games" PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(RENAME "${staging}/bin/kubocvet" "${staging}/games/kubocvet")
file(GLOB left "${staging}/bin/*")
if(NOT left)
    file(REMOVE_RECURSE "${staging}/bin")
endif()
