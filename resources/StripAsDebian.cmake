# Run by CPack after MoveToGames.cmake: strips from the program, as Debian's own packaging
# does, the compiler's version strings that CPack's plain strip leaves (lintian's
# binary-has-unneeded-section).
set(program "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/games/kubocvet")
execute_process(COMMAND "${CPACK_KUBOCVET_STRIP}" --remove-section=.comment --remove-section=.note "${program}"
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cannot strip ${program}")
endif()
