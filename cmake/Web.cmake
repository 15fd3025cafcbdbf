# The browser build (emcmake cmake, see tools/dev.sh web): what the desktop build finds on the
# system comes from elsewhere here.
#  - SDL2, SDL2_image, SDL2_ttf (with FreeType) and SDL2_mixer: built for wasm from Debian's
#    source packages by web/build-deps.sh into RAILYARD_WEB_PREFIX.
#  - nlohmann-json, fmt (header-only mode) and CLI11: Debian's headers, through a folder that
#    holds only them, so that no other system header leaks into the wasm build.
#  - OpenSSL::Crypto: OpenSSL's libcrypto, built for wasm by web/build-deps.sh, so that the save
#    cipher is the same code over the same library as on the desktop.
#  - ICU::uc and ICU::data: ICU's common library and its stub data library, from web/build-deps.sh;
#    the data itself (RAILYARD_WEB_PREFIX/share/icu/icudt.dat, the break rules and emoji
#    properties) is packed into the page and handed to ICU when the platform starts.
#  - The generated art and sound: drawn and synthesised by the native tools (RAILYARD_WEB_ASSETS,
#    a native build's assets folder) and packed into the page's data file at /game/assets.
# Everything is compiled with -pthread: the rewarded-video service runs a worker thread.

set(RAILYARD_WEB_PREFIX "" CACHE PATH "Where web/build-deps.sh installed the wasm libraries")
set(RAILYARD_WEB_ASSETS "" CACHE PATH "A native build's generated assets folder (sprites and sounds)")
if(NOT RAILYARD_WEB_PREFIX OR NOT EXISTS "${RAILYARD_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "RAILYARD_WEB_PREFIX must hold the wasm libraries of web/build-deps.sh")
endif()
if(NOT RAILYARD_WEB_ASSETS OR NOT EXISTS "${RAILYARD_WEB_ASSETS}/sprites")
    message(FATAL_ERROR "RAILYARD_WEB_ASSETS must be a native build's assets folder (tools/dev.sh web makes one)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${RAILYARD_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${RAILYARD_WEB_PREFIX}")

# The game throws and catches (damaged tables, damaged saves): emscripten's default turns every
# throw into an abort.
add_compile_options(-pthread -fexceptions)
# C++20 headers emscripten 3.1.6's libc++ lacks under their standard names.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/src/engine/web/libcxx)
add_link_options(-pthread -fexceptions)

# Emscripten's sysroot has a package file of its own SDL2 port (which needs a download): ours first.
set(SDL2_DIR "${RAILYARD_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "SDL2 built for wasm" FORCE)
find_package(SDL2 CONFIG REQUIRED)
# SDL2_image reads PNG with the stb_image it carries, yet its package file asks for libpng when
# PNG is on; an empty target stands in for it.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)

set(RAILYARD_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
foreach(folder nlohmann fmt CLI)
    if(NOT EXISTS /usr/include/${folder})
        message(FATAL_ERROR "/usr/include/${folder} is missing: install nlohmann-json3-dev, libfmt-dev, libcli11-dev")
    endif()
    file(MAKE_DIRECTORY ${RAILYARD_WEB_HEADERS})
    file(CREATE_LINK /usr/include/${folder} ${RAILYARD_WEB_HEADERS}/${folder} SYMBOLIC)
endforeach()
add_library(railyard_web_json INTERFACE)
target_include_directories(railyard_web_json SYSTEM INTERFACE ${RAILYARD_WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json ALIAS railyard_web_json)
add_library(railyard_web_fmt INTERFACE)
target_include_directories(railyard_web_fmt SYSTEM INTERFACE ${RAILYARD_WEB_HEADERS})
target_compile_definitions(railyard_web_fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(fmt::fmt ALIAS railyard_web_fmt)
add_library(railyard_web_cli INTERFACE)
target_include_directories(railyard_web_cli SYSTEM INTERFACE ${RAILYARD_WEB_HEADERS})
add_library(CLI11::CLI11 ALIAS railyard_web_cli)

if(NOT EXISTS "${RAILYARD_WEB_PREFIX}/lib/libcrypto.a" OR NOT EXISTS "${RAILYARD_WEB_PREFIX}/include/openssl/evp.h")
    message(FATAL_ERROR "${RAILYARD_WEB_PREFIX} holds no OpenSSL for wasm: run web/build-deps.sh")
endif()
add_library(OpenSSL::Crypto STATIC IMPORTED)
set_target_properties(OpenSSL::Crypto PROPERTIES IMPORTED_LOCATION "${RAILYARD_WEB_PREFIX}/lib/libcrypto.a"
                                                 INTERFACE_INCLUDE_DIRECTORIES "${RAILYARD_WEB_PREFIX}/include")

foreach(library uc data)
    if(NOT EXISTS "${RAILYARD_WEB_PREFIX}/lib/libicu${library}.a")
        message(FATAL_ERROR "${RAILYARD_WEB_PREFIX}/lib/libicu${library}.a is missing: run web/build-deps.sh")
    endif()
    add_library(ICU::${library} STATIC IMPORTED)
    set_target_properties(ICU::${library} PROPERTIES IMPORTED_LOCATION "${RAILYARD_WEB_PREFIX}/lib/libicu${library}.a"
                                                      INTERFACE_INCLUDE_DIRECTORIES "${RAILYARD_WEB_PREFIX}/include")
endforeach()

set(THREADS_PREFER_PTHREAD_FLAG ON)

# The generated art and sound come ready-made; the game's dependency on them is kept as a target.
# The page's package holds the tables and the art under /game (cmake/WebApp.cmake), where the
# program starts, laid out as a data folder (data/ and assets/) that the game finds there.
add_custom_target(railyard_assets)
