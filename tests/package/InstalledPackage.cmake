cmake_minimum_required(VERSION 3.25)
# Makes the Debian package, unpacks it into a scratch root with dpkg -x and plays a script with
# the unpacked program, which finds the unpacked share/railyard from its own place. Checks the
# package's dependencies and the desktop files it holds, and that the installed game plays
# exactly as the built one: the same state output and the same screenshot.
#   cmake -DCPACK=... -DCPACK_CONFIG=... -DWORK=... -DBUILT=<program> -DSCRIPT=... -DAPP_ID=...
#         -DSOURCE_DIR=... -DBINARY_DIR=...
#         "-DICON_SIZES=16;24;..." -P InstalledPackage.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${CPACK} -G DEB --config ${CPACK_CONFIG} -B ${WORK}/package
                OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
file(GLOB deb ${WORK}/package/*.deb)
list(LENGTH deb count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made no package (status ${status}):\n${log}")
endif()

# The libraries the program links, those it opens when first used, and its face.
execute_process(COMMAND dpkg-deb -f ${deb} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE status)
foreach(package fonts-mplus libc6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0
                libfontconfig1 libssl3 "libicu[0-9]+" zlib1g)
    if(NOT depends MATCHES "(^|, )${package}( |,|\n|$)")
        message(FATAL_ERROR "the package does not depend on ${package}: Depends: ${depends}")
    endif()
endforeach()
foreach(package libstdc\\+\\+6 libgcc-s1)
    if(depends MATCHES "(^|, )${package}( |,|\n|$)")
        message(FATAL_ERROR "the package depends on ${package}, which the program carries inside: ${depends}")
    endif()
endforeach()

set(root ${WORK}/root)
execute_process(COMMAND dpkg -x ${deb} ${root} RESULT_VARIABLE status ERROR_VARIABLE log)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg -x failed: ${log}")
endif()

# Nothing of the machine that built it is in the program: no path of its source or build folder.
file(STRINGS ${root}/usr/bin/railyard paths REGEX "(${SOURCE_DIR}|${BINARY_DIR})")
if(paths)
    message(FATAL_ERROR "the installed program holds paths of the build machine: ${paths}")
endif()

# The menu entry starts the installed program and shows an installed icon at every size.
set(desktop ${root}/usr/share/applications/${APP_ID}.desktop)
if(NOT EXISTS ${desktop})
    message(FATAL_ERROR "no desktop entry ${desktop}")
endif()
file(STRINGS ${desktop} exec REGEX "^Exec=")
file(STRINGS ${desktop} icon REGEX "^Icon=")
string(REPLACE "Exec=" "" exec "${exec}")
string(REPLACE "Icon=" "" icon "${icon}")
if(NOT EXISTS ${root}/usr/bin/${exec})
    message(FATAL_ERROR "the desktop entry starts '${exec}', which the package does not install in /usr/bin")
endif()
foreach(size ${ICON_SIZES})
    set(png ${root}/usr/share/icons/hicolor/${size}x${size}/apps/${icon}.png)
    if(NOT EXISTS ${png})
        message(FATAL_ERROR "no ${size} px icon ${png}")
    endif()
    # A PNG's width and height: big-endian, 16 and 20 bytes in (the IHDR chunk).
    file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
    math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${header}" 0 8 width)
    string(SUBSTRING "${header}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "${png} is ${width} x ${height}, not ${size} x ${size}")
    endif()
endforeach()
foreach(file share/icons/hicolor/scalable/apps/${icon}.svg share/metainfo/${APP_ID}.metainfo.xml
             share/doc/railyard/copyright share/railyard/data/licenses/index.txt)
    if(NOT EXISTS ${root}/usr/${file})
        message(FATAL_ERROR "the package lacks /usr/${file}")
    endif()
endforeach()

# Play the script with the installed program and with the built one, each on a new save folder,
# with nothing in the environment to name the data.
foreach(run installed built)
    if(run STREQUAL "installed")
        set(program ${root}/usr/bin/railyard)
    else()
        set(program ${BUILT})
    endif()
    file(MAKE_DIRECTORY ${WORK}/${run}/save)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=RAILYARD_DATA SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
                ${program} --script ${SCRIPT} --seed 1 --lang en --now 2026-01-05T09:00:00 --data-dir ${WORK}/${run}/save
        WORKING_DIRECTORY ${WORK}/${run}
        OUTPUT_VARIABLE ${run}Output
        ERROR_VARIABLE log
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the ${run} program failed (status ${status}):\n${log}")
    endif()
endforeach()
if(NOT installedOutput MATCHES "\"scene\":\"SampleScene\".*\"running\":1")
    message(FATAL_ERROR "the installed game did not send its train round the track:\n${installedOutput}")
endif()
if(NOT installedOutput STREQUAL builtOutput)
    message(FATAL_ERROR "the installed game played otherwise than the built one:\n${installedOutput}\n---\n${builtOutput}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/installed/shot.png ${WORK}/built/shot.png
                RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
    message(FATAL_ERROR "the installed game drew another picture: ${WORK}/installed/shot.png, ${WORK}/built/shot.png")
endif()
