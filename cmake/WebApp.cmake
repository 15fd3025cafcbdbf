# The browser build's page, in two steps:
#  1. emscripten links index.html, index.js, index.wasm, index.worker.js and index.data: what the
#     page needs before the title (the shipped tables, the generated art, the sounds as Ogg
#     Vorbis, M PLUS 1 cut down to the game's own characters with the few it lacks from the CJK
#     face, ICU's break rules).
#  2. web/pack-site.mjs writes the folder a host serves, site/: the same files under names that
#     carry a hash of their contents (so a host may keep them cached for good), the faces fetched
#     on their first use (the rest of M PLUS 1 and the fallback faces), brotli and gzip copies
#     of each, an index.html that names them all, the font's licence, and the installable app:
#     the web app manifest, its icons, the page code web/install.js and the service worker sw.js
#     that keeps the build for playing offline.
# Serve site/ with web/serve.mjs (the cross-origin isolation headers the worker thread's shared
# memory needs, the compressed copies, the long cache).

find_program(RAILYARD_WEB_NODE node REQUIRED)
find_program(RAILYARD_WEB_OGGENC oggenc)
if(NOT RAILYARD_WEB_OGGENC)
    message(FATAL_ERROR "oggenc is missing: install vorbis-tools")
endif()

set(RAILYARD_WEB_FONTS /usr/share/fonts/opentype/mplus CACHE PATH "Folder of Debian's fonts-mplus")
foreach(face Mplus1-Medium Mplus1-ExtraBold)
    if(NOT EXISTS ${RAILYARD_WEB_FONTS}/${face}.otf)
        message(FATAL_ERROR "${RAILYARD_WEB_FONTS}/${face}.otf is missing: install fonts-mplus")
    endif()
endforeach()
if(EXISTS /usr/share/doc/fonts-mplus/copyright)
    configure_file(/usr/share/doc/fonts-mplus/copyright ${CMAKE_BINARY_DIR}/M-PLUS-FONT-LICENSE.txt COPYONLY)
endif()

# The faces, cut at build time by web/subset-fonts.py (Debian's python3-fonttools) from Debian's
# fonts-mplus, fonts-noto-cjk and fonts-symbola: whole, they would add some 65 MB to the page.
# M PLUS 1 keeps the characters of every text the game ships, in its sources and its data.
set(RAILYARD_WEB_CJK_FONTS /usr/share/fonts/opentype/noto CACHE PATH "Folder of Debian's fonts-noto-cjk")
set(RAILYARD_WEB_SYMBOL_FONT /usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf
    CACHE FILEPATH "Debian's fonts-symbola face")
foreach(file ${RAILYARD_WEB_CJK_FONTS}/NotoSansCJK-Regular.ttc ${RAILYARD_WEB_CJK_FONTS}/NotoSansCJK-Bold.ttc
             ${RAILYARD_WEB_SYMBOL_FONT})
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file} is missing: install fonts-noto-cjk and fonts-symbola")
    endif()
endforeach()
file(GLOB_RECURSE RAILYARD_WEB_TEXTS CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/data/*.json
     ${CMAKE_SOURCE_DIR}/data/*.csv ${CMAKE_SOURCE_DIR}/data/*.txt)
set(RAILYARD_WEB_FACES ${CMAKE_BINARY_DIR}/fonts)
set(RAILYARD_WEB_LAZY_FACES Mplus1Rest-Medium.otf Mplus1Rest-ExtraBold.otf FallbackCJK-Regular.otf
                            FallbackCJK-Bold.otf FallbackSymbols.ttf)
list(TRANSFORM RAILYARD_WEB_LAZY_FACES PREPEND ${RAILYARD_WEB_FACES}/lazy/ OUTPUT_VARIABLE RAILYARD_WEB_LAZY_FILES)
add_custom_command(
    OUTPUT ${RAILYARD_WEB_FACES}/Mplus1-Medium.otf ${RAILYARD_WEB_FACES}/Mplus1-ExtraBold.otf
           ${RAILYARD_WEB_FACES}/FallbackGame-Regular.otf ${RAILYARD_WEB_FACES}/FallbackGame-Bold.otf
           ${RAILYARD_WEB_LAZY_FILES}
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/subset-fonts.py ${RAILYARD_WEB_FACES}
            ${RAILYARD_WEB_FONTS}/Mplus1-Medium.otf ${RAILYARD_WEB_FONTS}/Mplus1-ExtraBold.otf
            ${RAILYARD_WEB_CJK_FONTS}/NotoSansCJK-Regular.ttc ${RAILYARD_WEB_CJK_FONTS}/NotoSansCJK-Bold.ttc
            ${RAILYARD_WEB_SYMBOL_FONT} ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/data
    DEPENDS ${CMAKE_SOURCE_DIR}/web/subset-fonts.py ${RAILYARD_WEB_TEXTS}
    COMMENT "Cutting the faces down")
add_custom_target(railyard_web_fonts DEPENDS ${RAILYARD_WEB_FACES}/Mplus1-Medium.otf)

# The sounds as Ogg Vorbis (SDL_mixer decodes them with its stb_vorbis): a tenth of the WAV
# files the native tools synthesise. The game asks for a sound without its extension.
set(RAILYARD_WEB_SOUND ${CMAKE_BINARY_DIR}/sound)
file(GLOB_RECURSE RAILYARD_WEB_WAVS CONFIGURE_DEPENDS RELATIVE ${RAILYARD_WEB_ASSETS}/Sound
     ${RAILYARD_WEB_ASSETS}/Sound/*.wav)
set(RAILYARD_WEB_OGGS)
foreach(wav ${RAILYARD_WEB_WAVS})
    string(REGEX REPLACE "\\.wav$" ".ogg" ogg ${wav})
    get_filename_component(folder ${RAILYARD_WEB_SOUND}/${ogg} DIRECTORY)
    add_custom_command(
        OUTPUT ${RAILYARD_WEB_SOUND}/${ogg}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${RAILYARD_WEB_OGGENC} --quiet --quality 3 -o ${RAILYARD_WEB_SOUND}/${ogg}
                ${RAILYARD_WEB_ASSETS}/Sound/${wav}
        DEPENDS ${RAILYARD_WEB_ASSETS}/Sound/${wav}
        COMMENT "Encoding ${ogg}")
    list(APPEND RAILYARD_WEB_OGGS ${RAILYARD_WEB_SOUND}/${ogg})
endforeach()
add_custom_target(railyard_web_sound DEPENDS ${RAILYARD_WEB_OGGS})

set(RAILYARD_WEB_ICU_DATA ${RAILYARD_WEB_PREFIX}/share/icu/icudt.dat)
if(NOT EXISTS ${RAILYARD_WEB_ICU_DATA})
    message(FATAL_ERROR "${RAILYARD_WEB_ICU_DATA} is missing: run web/build-deps.sh")
endif()

# The game reads its tables and art relative to /game (web/main.cpp goes there first), so the
# package names them data/... and assets/... as a player's copy of the game would.
file(GLOB_RECURSE RAILYARD_WEB_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
file(GLOB_RECURSE RAILYARD_WEB_SPRITES CONFIGURE_DEPENDS ${RAILYARD_WEB_ASSETS}/sprites/*)
file(WRITE ${CMAKE_BINARY_DIR}/web-dyncall.rsp "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$dynCall']\n")
add_executable(railyard_web web/main.cpp)
# The page packs data/ when it links: a changed text catalogue links it again.
set_target_properties(railyard_web PROPERTIES OUTPUT_NAME index SUFFIX .html
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html;${RAILYARD_WEB_FACES}/Mplus1-Medium.otf;${RAILYARD_WEB_ICU_DATA};${RAILYARD_WEB_OGGS};${RAILYARD_WEB_DATA_FILES};${RAILYARD_WEB_SPRITES}")
target_compile_options(railyard_web PRIVATE ${RAILYARD_WARNINGS})
target_link_libraries(railyard_web PRIVATE railyard_game nlohmann_json::nlohmann_json)
add_dependencies(railyard_web railyard_web_fonts railyard_web_sound)
target_link_options(railyard_web PRIVATE
    -sUSE_PTHREADS=1
    # The rewarded-video service's worker must exist before the first frame waits on it.
    -sPTHREAD_POOL_SIZE=2
    # Memory starts small and grows as the game needs it (decoded sounds, pictures, text).
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=33554432
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    -sMINIFY_HTML=0
    "-sEXPORTED_FUNCTIONS=['_main','_railyard_state','_railyard_touch_point','_railyard_page_hidden','_railyard_stop','_railyard_page_texts','_engine_text_insert','_engine_text_compose','_engine_text_key','_engine_share_fallback']"
    "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','stringToUTF8','lengthBytesUTF8','ccall','dynCall']"
    # SDL's Web Audio callback calls into the program through dynCall. A response file keeps
    # the "$" away from ninja and the shell.
    "@${CMAKE_BINARY_DIR}/web-dyncall.rsp"
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/game/data"
    "SHELL:--preload-file ${RAILYARD_WEB_ASSETS}/sprites@/game/assets/sprites"
    "SHELL:--preload-file ${RAILYARD_WEB_SOUND}@/game/assets/Sound"
    "SHELL:--preload-file ${RAILYARD_WEB_FACES}/Mplus1-Medium.otf@/fonts/Mplus1-Medium.otf"
    "SHELL:--preload-file ${RAILYARD_WEB_FACES}/Mplus1-ExtraBold.otf@/fonts/Mplus1-ExtraBold.otf"
    "SHELL:--preload-file ${RAILYARD_WEB_FACES}/FallbackGame-Regular.otf@/fonts/FallbackGame-Regular.otf"
    "SHELL:--preload-file ${RAILYARD_WEB_FACES}/FallbackGame-Bold.otf@/fonts/FallbackGame-Bold.otf"
    "SHELL:--preload-file ${RAILYARD_WEB_ICU_DATA}@/icu/icudt.dat")

# The installable app's icons, drawn and rasterised by the native build's art tools
# (railyard_web_icons, cmake/Package.cmake).
set(RAILYARD_WEB_ICONS "" CACHE PATH "Folder of the web app's icons (a native build's icons/web)")
set(RAILYARD_WEB_ICON_FILES)
foreach(icon icon-192 icon-512 maskable-192 maskable-512 apple-touch-icon)
    if(NOT EXISTS ${RAILYARD_WEB_ICONS}/${icon}.png)
        message(FATAL_ERROR "${RAILYARD_WEB_ICONS}/${icon}.png is missing: build railyard_web_icons natively and "
                            "name its folder in RAILYARD_WEB_ICONS")
    endif()
    list(APPEND RAILYARD_WEB_ICON_FILES ${RAILYARD_WEB_ICONS}/${icon}.png)
endforeach()

# The folder to serve: hashed names, the faces fetched on first use, compressed copies, the
# manifest, the icons and the service worker.
set(RAILYARD_WEB_SITE ${CMAKE_BINARY_DIR}/site)
add_custom_command(
    OUTPUT ${RAILYARD_WEB_SITE}/index.html
    COMMAND ${RAILYARD_WEB_NODE} ${CMAKE_SOURCE_DIR}/web/pack-site.mjs --icons ${RAILYARD_WEB_ICONS}
            --name ${RAILYARD_PRODUCT_NAME} ${CMAKE_BINARY_DIR} ${RAILYARD_WEB_SITE}
            ${RAILYARD_WEB_FACES}/lazy /fonts/lazy ${CMAKE_BINARY_DIR}/M-PLUS-FONT-LICENSE.txt
    DEPENDS railyard_web ${CMAKE_SOURCE_DIR}/web/pack-site.mjs ${CMAKE_SOURCE_DIR}/web/sw.js
            ${CMAKE_SOURCE_DIR}/web/install.js ${RAILYARD_WEB_ICON_FILES} ${RAILYARD_WEB_LAZY_FILES}
    COMMENT "Writing the page's folder ${RAILYARD_WEB_SITE}")
add_custom_target(railyard_web_site ALL DEPENDS ${RAILYARD_WEB_SITE}/index.html)
