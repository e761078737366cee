# The Windows installer and the portable archive, both made from the cross-built program:
#   kubocvet-VERSION-setup.exe     NSIS (makensis), from kubocvet.nsi
#   kubocvet-VERSION-portable.zip  a folder kubocvet-VERSION with the program and two texts
# Both are built with the program and land in the top of the build tree; the target package
# makes the two again. Both, and the program and the uninstaller in them, are signed when the
# build is given a certificate (KUBOCVET_SIGN_CERT and KUBOCVET_SIGN_KEY).
option(KUBOCVET_WINDOWS_INSTALLER "Build the Windows installer (makensis, package nsis)" ON)
set(KUBOCVET_SIGN_CERT "" CACHE FILEPATH
    "Authenticode certificate (PEM) that signs kubocvet.exe, the installer and the uninstaller; unsigned when empty")
set(KUBOCVET_SIGN_KEY "" CACHE FILEPATH "The private key of KUBOCVET_SIGN_CERT (PEM, not encrypted)")
include(${PROJECT_SOURCE_DIR}/cmake/SourceDateEpoch.cmake)
set(windows_dir ${CMAKE_CURRENT_SOURCE_DIR}/windows)
set(windows_build ${CMAKE_CURRENT_BINARY_DIR}/windows)
set(KUBOCVET_PORTABLE_FOLDER kubocvet-${PROJECT_VERSION})
set(KUBOCVET_PORTABLE_ZIP ${PROJECT_BINARY_DIR}/kubocvet-${PROJECT_VERSION}-portable.zip)
set(KUBOCVET_INSTALLER ${PROJECT_BINARY_DIR}/kubocvet-${PROJECT_VERSION}-setup.exe)
set(KUBOCVET_WINDOWS_COPYRIGHT ${windows_build}/copyright.txt)

# The texts as Windows readers expect them.
set(windows_texts)
foreach(pair "resources/copyright:copyright.txt" "COPYING:COPYING.txt" "resources/windows/readme.txt:readme.txt")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 source)
    list(GET pair 1 target)
    add_custom_command(OUTPUT ${windows_build}/${target}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/${source}
            -DOUTPUT=${windows_build}/${target} -P ${windows_dir}/text.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/${source} ${windows_dir}/text.cmake
        VERBATIM)
    list(APPEND windows_texts ${windows_build}/${target})
endforeach()
set(KUBOCVET_WINDOWS_LICENCE ${windows_build}/COPYING.txt)

if(KUBOCVET_SIGN_CERT OR KUBOCVET_SIGN_KEY)
    if(NOT EXISTS "${KUBOCVET_SIGN_CERT}" OR NOT EXISTS "${KUBOCVET_SIGN_KEY}")
        message(FATAL_ERROR "signing needs both KUBOCVET_SIGN_CERT and KUBOCVET_SIGN_KEY, existing files")
    endif()
    find_program(KUBOCVET_OSSLSIGNCODE osslsigncode)
    if(NOT KUBOCVET_OSSLSIGNCODE)
        message(FATAL_ERROR "osslsigncode not found: install the package osslsigncode to sign, or leave KUBOCVET_SIGN_CERT empty")
    endif()
    set(sign ${CMAKE_COMMAND} -DOSSLSIGNCODE=${KUBOCVET_OSSLSIGNCODE} -DCERT=${KUBOCVET_SIGN_CERT}
        -DKEY=${KUBOCVET_SIGN_KEY} -DTIME=${KUBOCVET_SOURCE_DATE_EPOCH})
    # The top CMakeLists.txt, where the program is made, runs it on kubocvet.exe once linked.
    set(KUBOCVET_SIGN_PROGRAM ${sign} -DFILE=$<TARGET_FILE:kubocvet> -P ${windows_dir}/sign.cmake PARENT_SCOPE)
    # The same, as a command for makensis to run on the uninstaller and the installer, which
    # it names %1.
    list(APPEND sign -DFILE=%1 -P ${windows_dir}/sign.cmake)
    list(JOIN sign "\" \"" sign)
    set(makensis_sign "-DSIGN=\"${sign}\"")
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${KUBOCVET_PORTABLE_ZIP}
    COMMAND ${Python3_EXECUTABLE} ${windows_dir}/zip.py ${KUBOCVET_PORTABLE_ZIP} ${KUBOCVET_SOURCE_DATE_EPOCH}
        ${KUBOCVET_PORTABLE_FOLDER} $<TARGET_FILE:kubocvet> ${windows_texts}
    DEPENDS kubocvet ${windows_texts} ${windows_dir}/zip.py
    COMMENT "Packing ${KUBOCVET_PORTABLE_ZIP}"
    VERBATIM)
add_custom_target(kubocvet_portable ALL DEPENDS ${KUBOCVET_PORTABLE_ZIP})

unset(KUBOCVET_MAKENSIS)
if(KUBOCVET_WINDOWS_INSTALLER)
    find_program(KUBOCVET_MAKENSIS makensis)
    if(NOT KUBOCVET_MAKENSIS)
        message(FATAL_ERROR "no makensis: install the package nsis, or -DKUBOCVET_WINDOWS_INSTALLER=OFF")
    endif()
    set(pictures ${CMAKE_CURRENT_SOURCE_DIR}/icons/installer-wizard.bmp ${CMAKE_CURRENT_SOURCE_DIR}/icons/installer-header.bmp)
    add_custom_command(OUTPUT ${KUBOCVET_INSTALLER}
        COMMAND ${KUBOCVET_MAKENSIS} -V2 -INPUTCHARSET UTF8
            -DVERSION=${PROJECT_VERSION}
            -DEXE=$<TARGET_FILE:kubocvet>
            -DICON=${CMAKE_CURRENT_SOURCE_DIR}/icons/kubocvet.ico
            -DCOPYRIGHT=${KUBOCVET_WINDOWS_COPYRIGHT}
            -DLICENCE=${KUBOCVET_WINDOWS_LICENCE}
            -DWIZARD=${CMAKE_CURRENT_SOURCE_DIR}/icons/installer-wizard.bmp
            -DHEADER=${CMAKE_CURRENT_SOURCE_DIR}/icons/installer-header.bmp
            -DOUTFILE=${KUBOCVET_INSTALLER}
            ${makensis_sign}
            ${windows_dir}/kubocvet.nsi
        DEPENDS kubocvet ${windows_dir}/kubocvet.nsi ${KUBOCVET_WINDOWS_COPYRIGHT} ${KUBOCVET_WINDOWS_LICENCE}
            ${CMAKE_CURRENT_SOURCE_DIR}/icons/kubocvet.ico ${pictures} ${windows_dir}/sign.cmake
        COMMENT "Building the installer ${KUBOCVET_INSTALLER}"
        VERBATIM)
    add_custom_target(kubocvet_installer ALL DEPENDS ${KUBOCVET_INSTALLER})
endif()

# The usual name for making what is shipped: the project's own installer and archive. CPack,
# whose own installer would lay the files out differently, is not used for Windows; a tree that
# an older build had configured for it would keep its configuration, and so cpack would make that
# installer.
file(REMOVE ${PROJECT_BINARY_DIR}/CPackConfig.cmake ${PROJECT_BINARY_DIR}/CPackSourceConfig.cmake)
set(made ${KUBOCVET_PORTABLE_ZIP})
if(KUBOCVET_WINDOWS_INSTALLER)
    list(PREPEND made ${KUBOCVET_INSTALLER})
endif()
add_custom_target(package
    COMMAND ${CMAKE_COMMAND} -E echo "Windows packages:" ${made}
    COMMENT "The Windows packages"
    VERBATIM)
add_dependencies(package kubocvet_portable)
if(KUBOCVET_WINDOWS_INSTALLER)
    add_dependencies(package kubocvet_installer)
endif()

# For the checks in tests/win32/shipped.
set(KUBOCVET_INSTALLER ${KUBOCVET_INSTALLER} PARENT_SCOPE)
set(KUBOCVET_WINDOWS_INSTALLER ${KUBOCVET_WINDOWS_INSTALLER} PARENT_SCOPE)
set(KUBOCVET_PORTABLE_ZIP ${KUBOCVET_PORTABLE_ZIP} PARENT_SCOPE)
set(KUBOCVET_PORTABLE_FOLDER ${KUBOCVET_PORTABLE_FOLDER} PARENT_SCOPE)
set(KUBOCVET_WINDOWS_COPYRIGHT ${KUBOCVET_WINDOWS_COPYRIGHT} PARENT_SCOPE)
set(KUBOCVET_WINDOWS_LICENCE ${KUBOCVET_WINDOWS_LICENCE} PARENT_SCOPE)
