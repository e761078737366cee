# The Windows installer and the portable archive, both made from the cross-built program:
#   kubocvet-VERSION-setup.exe     NSIS (makensis), from kubocvet.nsi
#   kubocvet-VERSION-portable.zip  a folder kubocvet-VERSION with the program and two texts
# Both are built with the program and land in the top of the build tree.
set(windows_dir ${CMAKE_CURRENT_SOURCE_DIR}/windows)
set(windows_build ${CMAKE_CURRENT_BINARY_DIR}/windows)
set(KUBOCVET_PORTABLE_FOLDER kubocvet-${PROJECT_VERSION})
set(KUBOCVET_PORTABLE_ZIP ${PROJECT_BINARY_DIR}/kubocvet-${PROJECT_VERSION}-portable.zip)
set(KUBOCVET_INSTALLER ${PROJECT_BINARY_DIR}/kubocvet-${PROJECT_VERSION}-setup.exe)
set(KUBOCVET_WINDOWS_COPYRIGHT ${windows_build}/copyright.txt)

# The texts as Windows readers expect them.
set(windows_texts)
foreach(pair "copyright:copyright.txt" "windows/readme.txt:readme.txt")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 target)
    add_custom_command(OUTPUT ${windows_build}/${target}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_CURRENT_SOURCE_DIR}/${source}
            -DOUTPUT=${windows_build}/${target} -P ${windows_dir}/text.cmake
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${windows_dir}/text.cmake
        VERBATIM)
    list(APPEND windows_texts ${windows_build}/${target})
endforeach()

set(portable ${windows_build}/portable/${KUBOCVET_PORTABLE_FOLDER})
file(MAKE_DIRECTORY ${windows_build}/portable)
add_custom_command(OUTPUT ${KUBOCVET_PORTABLE_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${portable}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${portable}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:kubocvet> ${windows_texts} ${portable}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${KUBOCVET_PORTABLE_ZIP}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${KUBOCVET_PORTABLE_ZIP} --format=zip ${KUBOCVET_PORTABLE_FOLDER}
    WORKING_DIRECTORY ${windows_build}/portable
    DEPENDS kubocvet ${windows_texts}
    COMMENT "Packing ${KUBOCVET_PORTABLE_ZIP}"
    VERBATIM)
add_custom_target(kubocvet_portable ALL DEPENDS ${KUBOCVET_PORTABLE_ZIP})

find_program(KUBOCVET_MAKENSIS makensis)
if(KUBOCVET_MAKENSIS)
    add_custom_command(OUTPUT ${KUBOCVET_INSTALLER}
        COMMAND ${KUBOCVET_MAKENSIS} -V2 -INPUTCHARSET UTF8
            -DVERSION=${PROJECT_VERSION}
            -DEXE=$<TARGET_FILE:kubocvet>
            -DICON=${CMAKE_CURRENT_SOURCE_DIR}/icons/kubocvet.ico
            -DCOPYRIGHT=${KUBOCVET_WINDOWS_COPYRIGHT}
            -DOUTFILE=${KUBOCVET_INSTALLER}
            ${windows_dir}/kubocvet.nsi
        DEPENDS kubocvet ${windows_dir}/kubocvet.nsi ${KUBOCVET_WINDOWS_COPYRIGHT}
            ${CMAKE_CURRENT_SOURCE_DIR}/icons/kubocvet.ico
        COMMENT "Building the installer ${KUBOCVET_INSTALLER}"
        VERBATIM)
    add_custom_target(kubocvet_installer ALL DEPENDS ${KUBOCVET_INSTALLER})
else()
    message(STATUS "makensis not found (package nsis): no Windows installer")
endif()

# For the checks in tests/win32/shipped.
set(KUBOCVET_INSTALLER ${KUBOCVET_INSTALLER} PARENT_SCOPE)
set(KUBOCVET_MAKENSIS ${KUBOCVET_MAKENSIS} PARENT_SCOPE)
set(KUBOCVET_PORTABLE_ZIP ${KUBOCVET_PORTABLE_ZIP} PARENT_SCOPE)
set(KUBOCVET_PORTABLE_FOLDER ${KUBOCVET_PORTABLE_FOLDER} PARENT_SCOPE)
set(KUBOCVET_WINDOWS_COPYRIGHT ${KUBOCVET_WINDOWS_COPYRIGHT} PARENT_SCOPE)
