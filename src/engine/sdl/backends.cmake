# The machine backends of the engine: the SDL desktop platform (window, software screenshots,
# SDL_mixer sound, fontconfig fonts) and the headless platform. Included from the top CMakeLists;
# defines RAILYARD_BACKEND_SOURCES, RAILYARD_ENGINE_LIBS, RAILYARD_ENGINE_INCLUDES and
# RAILYARD_BACKEND_LIBS. The sources log through
# engine/Log.cpp, which belongs to the engine core.

find_package(SDL2 REQUIRED)
# Without a version: the version file Debian ships for SDL2_image rejects every request.
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(ZLIB REQUIRED)

set(RAILYARD_BACKEND_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../headless/HeadlessAudio.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../headless/HeadlessPlatform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FontLocator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LazyLibraries.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PngWriter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SdlCanvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SdlMixerAudio.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SdlPlatform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SdlSurfaceRenderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SdlWindowRenderer.cpp
)

# What the engine links: SDL itself; the extension libraries and fontconfig are opened when
# first used (LazyLibraries.h), so only their headers are needed here.
set(RAILYARD_ENGINE_LIBS SDL2::SDL2 ZLIB::ZLIB ${CMAKE_DL_LIBS})
set(RAILYARD_ENGINE_INCLUDES
    $<TARGET_PROPERTY:SDL2_image::SDL2_image,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:SDL2_ttf::SDL2_ttf,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:SDL2_mixer::SDL2_mixer,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:Fontconfig::Fontconfig,INTERFACE_INCLUDE_DIRECTORIES>)

# Everything, for programs that call the libraries themselves (the tests).
set(RAILYARD_BACKEND_LIBS
    SDL2::SDL2
    SDL2_image::SDL2_image
    SDL2_ttf::SDL2_ttf
    SDL2_mixer::SDL2_mixer
    Fontconfig::Fontconfig
    ZLIB::ZLIB
)
