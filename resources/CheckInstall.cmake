# Installs the build into a fresh PREFIX and checks that everything is where the desktop looks
# for it, each icon a PNG of its exact size.
#   cmake -DBUILD=... -DPREFIX=... -DSIZES=16,20,... -DAPPSTREAM_ID=... -P CheckInstall.cmake
string(REPLACE "," ";" SIZES "${SIZES}")
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
    OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cmake --install failed")
endif()

set(faults)
foreach(path
        bin/kubocvet
        share/applications/kubocvet.desktop
        share/metainfo/${APPSTREAM_ID}.metainfo.xml
        share/man/man6/kubocvet.6.gz
        share/doc/kubocvet/copyright
        share/doc/kubocvet/changelog.gz)
    if(NOT EXISTS "${PREFIX}/${path}")
        list(APPEND faults "${path} is missing")
    endif()
endforeach()
if(EXISTS "${PREFIX}/bin/kubocvet")
    file(READ "${PREFIX}/bin/kubocvet" magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
        list(APPEND faults "bin/kubocvet is not a program")
    endif()
endif()

# A PNG opens with its signature and then the header chunk: length 13, "IHDR", width, height.
set(found_sizes)
file(GLOB size_dirs RELATIVE "${PREFIX}/share/icons/hicolor" "${PREFIX}/share/icons/hicolor/*")
foreach(size IN LISTS SIZES)
    set(png "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/kubocvet.png")
    if(NOT EXISTS "${png}")
        list(APPEND faults "no ${size}x${size} icon")
        continue()
    endif()
    file(READ "${png}" head LIMIT 24 HEX)
    string(SUBSTRING "${head}" 0 32 opening)
    string(LENGTH "${head}" length)
    if(NOT length EQUAL 48 OR NOT opening STREQUAL "89504e470d0a1a0a0000000d49484452")
        list(APPEND faults "the ${size}x${size} icon is not a PNG")
        continue()
    endif()
    string(SUBSTRING "${head}" 32 8 width_hex)
    string(SUBSTRING "${head}" 40 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        list(APPEND faults "the ${size}x${size} icon is ${width}x${height}")
    endif()
    list(APPEND found_sizes "${size}x${size}")
endforeach()
list(SORT size_dirs)
set(expected_dirs)
foreach(size IN LISTS SIZES)
    list(APPEND expected_dirs "${size}x${size}")
endforeach()
list(SORT expected_dirs)
if(NOT size_dirs STREQUAL expected_dirs)
    list(APPEND faults "the icon folders are ${size_dirs}, not ${expected_dirs}")
endif()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "the installation is not complete:\n  ${text}")
endif()
list(LENGTH found_sizes count)
message(STATUS "installed into ${PREFIX}: the program, desktop entry, metainfo, manual and ${count} icons (${found_sizes})")
