# Builds the Debian package of this build with CPack, checks that it holds what an installation
# holds and has its library dependencies computed, and lets lintian judge it: any error fails.
#   cmake -DCONFIG=.../CPackConfig.cmake -DWORK=... -DCPACK=... -DDPKG_DEB=... -DLINTIAN=...
#         -DSIZES=16,20,... -DAPPSTREAM_ID=... -P CheckPackage.cmake
string(REPLACE "," ";" SIZES "${SIZES}")
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CPACK}" --config "${CONFIG}" -G DEB -B "${WORK}"
    OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cpack failed:\n${log}")
endif()
file(GLOB debs "${WORK}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages, not one:\n${log}")
endif()
message(STATUS "package: ${debs}")

execute_process(COMMAND "${DPKG_DEB}" --contents "${debs}" OUTPUT_VARIABLE contents RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "dpkg-deb cannot read the package")
endif()
set(faults)
set(expected
    ./usr/games/kubocvet
    ./usr/share/applications/kubocvet.desktop
    ./usr/share/metainfo/${APPSTREAM_ID}.metainfo.xml
    ./usr/share/man/man6/kubocvet.6.gz
    ./usr/share/doc/kubocvet/copyright
    ./usr/share/doc/kubocvet/changelog.gz)
foreach(size IN LISTS SIZES)
    list(APPEND expected ./usr/share/icons/hicolor/${size}x${size}/apps/kubocvet.png)
endforeach()
if(contents MATCHES " ./usr/bin/")
    list(APPEND faults "the package has programs in /usr/bin, not in /usr/games")
endif()
foreach(path IN LISTS expected)
    string(REGEX REPLACE "([.+])" "\\\\\\1" pattern "${path}")
    if(NOT contents MATCHES " ${pattern}\n")
        list(APPEND faults "the package lacks ${path}")
    endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" --field "${debs}" Depends Section
    OUTPUT_VARIABLE fields RESULT_VARIABLE failed)
message(STATUS "control fields:\n${fields}")
# Only dpkg-shlibdeps would name the Qt libraries with their versions.
if(NOT fields MATCHES "Depends: [^\n]*libqt6widgets6 \\(>= [^)]+\\)" OR NOT fields MATCHES "libc6 \\(>=")
    list(APPEND faults "the dependencies were not computed from the program's libraries")
endif()
# The face the texts were laid out in, and the platform of a session without an X server.
foreach(needed fonts-liberation2 qt6-wayland)
    if(NOT fields MATCHES "Depends: [^\n]*${needed}")
        list(APPEND faults "the package does not depend on ${needed}")
    endif()
endforeach()
if(NOT fields MATCHES "Section: games")
    list(APPEND faults "the package is not in the games section")
endif()

execute_process(COMMAND "${LINTIAN}" --fail-on error "${debs}"
    OUTPUT_VARIABLE lint ERROR_VARIABLE lint RESULT_VARIABLE failed)
message(STATUS "lintian:\n${lint}")
if(failed)
    list(APPEND faults "lintian found errors")
endif()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "the package is not right:\n  ${text}")
endif()
