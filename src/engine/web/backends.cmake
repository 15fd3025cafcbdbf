# The machine backends of the browser build: the SDL platform (emscripten's canvas, touch and
# Web Audio under SDL2), with the fonts bundled into the page instead of found by fontconfig,
# the persistent data folder in the browser's IndexedDB, and the headless platform. Included
# from the top CMakeLists for emscripten builds instead of ../sdl/backends.cmake; defines the
# same RAILYARD_BACKEND_SOURCES and RAILYARD_BACKEND_LIBS.

set(RAILYARD_BACKEND_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../headless/HeadlessAudio.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../headless/HeadlessPlatform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sdl/SdlCanvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sdl/SdlMixerAudio.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sdl/SdlPlatform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sdl/SdlSurfaceRenderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sdl/SdlWindowRenderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebDownload.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebFontLocator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebPlatform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebPngWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebShareSheet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WebStorage.cpp
)

set(RAILYARD_BACKEND_LIBS
    SDL2::SDL2-static
    SDL2_image::SDL2_image-static
    SDL2_ttf::SDL2_ttf-static
    SDL2_mixer::SDL2_mixer-static
)

# The page links every library into itself: the engine links them all, with their headers.
set(RAILYARD_ENGINE_LIBS ${RAILYARD_BACKEND_LIBS})
set(RAILYARD_ENGINE_INCLUDES "")
