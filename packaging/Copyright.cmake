# Writes the package's copyright file: a line about the game, then every licence notice of
# LICENSES/index.txt under its heading, in the order the game shows them.
#   cmake -DLICENSES=DIR -DOUTPUT=FILE -DGAME=TEXT -P Copyright.cmake
file(STRINGS ${LICENSES}/index.txt lines ENCODING UTF-8)
set(text "${GAME}\n\nThe game is built with the libraries and fonts below; their notices follow.\n")
foreach(line ${lines})
    if(line MATCHES "^#" OR line STREQUAL "")
        continue()
    endif()
    string(REGEX MATCH "^([^ ]+) (.*)$" match "${line}")
    if(NOT match OR NOT EXISTS ${LICENSES}/${CMAKE_MATCH_1}.txt)
        message(FATAL_ERROR "${LICENSES}/index.txt: no notice for '${line}'")
    endif()
    set(heading "${CMAKE_MATCH_2}")
    file(READ ${LICENSES}/${CMAKE_MATCH_1}.txt notice)
    string(APPEND text "\n==== ${heading} ====\n\n${notice}")
endforeach()
file(WRITE ${OUTPUT} "${text}")
