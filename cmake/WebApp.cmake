# The browser build's page: index.html, index.js, index.wasm, index.worker.js and index.data (the
# shipped tables, the generated art and sound, the M PLUS 1 font in two weights, with its licence
# next to the page, the fallback faces cut down to what M PLUS 1 lacks, and ICU's break rules). Serve the folder with web/serve.mjs (it sends the cross-origin
# isolation headers the worker thread's shared memory needs).

set(RAILYARD_WEB_FONTS /usr/share/fonts/opentype/mplus CACHE PATH "Folder of Debian's fonts-mplus")
foreach(face Mplus1-Medium Mplus1-ExtraBold)
    if(NOT EXISTS ${RAILYARD_WEB_FONTS}/${face}.otf)
        message(FATAL_ERROR "${RAILYARD_WEB_FONTS}/${face}.otf is missing: install fonts-mplus")
    endif()
endforeach()
if(EXISTS /usr/share/doc/fonts-mplus/copyright)
    configure_file(/usr/share/doc/fonts-mplus/copyright ${CMAKE_BINARY_DIR}/M-PLUS-FONT-LICENSE.txt COPYONLY)
endif()

# The fallback faces, cut at build time by web/subset-fonts.py (Debian's python3-fonttools) from
# Debian's fonts-noto-cjk and fonts-symbola: whole, they would add some 60 MB to the page.
set(RAILYARD_WEB_CJK_FONTS /usr/share/fonts/opentype/noto CACHE PATH "Folder of Debian's fonts-noto-cjk")
set(RAILYARD_WEB_SYMBOL_FONT /usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf
    CACHE FILEPATH "Debian's fonts-symbola face")
foreach(file ${RAILYARD_WEB_CJK_FONTS}/NotoSansCJK-Regular.ttc ${RAILYARD_WEB_CJK_FONTS}/NotoSansCJK-Bold.ttc
             ${RAILYARD_WEB_SYMBOL_FONT})
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file} is missing: install fonts-noto-cjk and fonts-symbola")
    endif()
endforeach()
set(RAILYARD_WEB_FALLBACKS ${CMAKE_BINARY_DIR}/fallback-fonts)
add_custom_command(
    OUTPUT ${RAILYARD_WEB_FALLBACKS}/FallbackCJK-Regular.otf ${RAILYARD_WEB_FALLBACKS}/FallbackCJK-Bold.otf
           ${RAILYARD_WEB_FALLBACKS}/FallbackSymbols.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${RAILYARD_WEB_FALLBACKS}
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/web/subset-fonts.py ${RAILYARD_WEB_FALLBACKS}
            ${RAILYARD_WEB_FONTS}/Mplus1-Medium.otf ${RAILYARD_WEB_CJK_FONTS}/NotoSansCJK-Regular.ttc
            ${RAILYARD_WEB_CJK_FONTS}/NotoSansCJK-Bold.ttc ${RAILYARD_WEB_SYMBOL_FONT}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/subset-fonts.py
    COMMENT "Cutting the fallback faces down")
add_custom_target(railyard_web_fonts DEPENDS ${RAILYARD_WEB_FALLBACKS}/FallbackCJK-Regular.otf)
set(RAILYARD_WEB_ICU_DATA ${RAILYARD_WEB_PREFIX}/share/icu/icudt.dat)
if(NOT EXISTS ${RAILYARD_WEB_ICU_DATA})
    message(FATAL_ERROR "${RAILYARD_WEB_ICU_DATA} is missing: run web/build-deps.sh")
endif()

file(WRITE ${CMAKE_BINARY_DIR}/web-dyncall.rsp "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$dynCall']\n")
add_executable(railyard_web web/main.cpp)
# The page packs data/ when it links: a changed text catalogue links it again.
set_target_properties(railyard_web PROPERTIES OUTPUT_NAME index SUFFIX .html
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html;${RAILYARD_WEB_FALLBACKS}/FallbackCJK-Regular.otf;${RAILYARD_WEB_ICU_DATA};${CMAKE_SOURCE_DIR}/data/text/ja.json;${CMAKE_SOURCE_DIR}/data/text/en.json")
target_compile_options(railyard_web PRIVATE ${RAILYARD_WARNINGS})
target_link_libraries(railyard_web PRIVATE railyard_game)
add_dependencies(railyard_web railyard_web_fonts)
target_link_options(railyard_web PRIVATE
    -sUSE_PTHREADS=1
    # The rewarded-video service's worker must exist before the first frame waits on it.
    -sPTHREAD_POOL_SIZE=2
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=268435456
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    -sMINIFY_HTML=0
    "-sEXPORTED_FUNCTIONS=['_main','_railyard_state','_railyard_touch_point','_railyard_page_hidden']"
    "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','stringToUTF8','lengthBytesUTF8','ccall','dynCall']"
    # SDL's Web Audio callback calls into the program through dynCall. A response file keeps
    # the "$" away from ninja and the shell.
    "@${CMAKE_BINARY_DIR}/web-dyncall.rsp"
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@${CMAKE_SOURCE_DIR}/data"
    "SHELL:--preload-file ${RAILYARD_WEB_ASSETS}/sprites@/assets/sprites"
    "SHELL:--preload-file ${RAILYARD_WEB_ASSETS}/Sound@/assets/Sound"
    "SHELL:--preload-file ${RAILYARD_WEB_FONTS}/Mplus1-Medium.otf@/fonts/Mplus1-Medium.otf"
    "SHELL:--preload-file ${RAILYARD_WEB_FONTS}/Mplus1-ExtraBold.otf@/fonts/Mplus1-ExtraBold.otf"
    "SHELL:--preload-file ${RAILYARD_WEB_FALLBACKS}@/fonts/fallback"
    "SHELL:--preload-file ${RAILYARD_WEB_ICU_DATA}@/icu/icudt.dat")
