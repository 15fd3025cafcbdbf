# Installing the game and its Debian package (cmake --install, cpack; bash tools/dev.sh package).
#
# The layout is fixed because the program finds its data from its own place (GameData): the
# program in PREFIX/bin, its data folder in PREFIX/share/railyard (data/ and assets/). Around
# them: the desktop entry, the icons at the usual sizes, the AppStream metadata and the licence
# notices, where desktops and Debian look for them.

set(RAILYARD_APP_ID "example.railyard.Railyard" CACHE STRING
    "Reverse-DNS name of the application: the desktop entry, the icon and the AppStream metadata")
set(RAILYARD_HOMEPAGE_URL "https://railyard.example" CACHE STRING "The game's home page")
set(RAILYARD_SCREENSHOT_URL "${RAILYARD_HOMEPAGE_URL}/screens" CACHE STRING
    "Where the screenshots of docs/screens/ are published (AppStream names them by address)")
set(RAILYARD_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX expression of the game's own licence")
set(RAILYARD_MAINTAINER "${RAILYARD_COMPANY_NAME} <games@railyard.example>" CACHE STRING
    "Maintainer of the Debian package")
set(RAILYARD_PROGRAM_NAME railyard)

# The icon: drawn by artgen, rasterised at each size by artpreview with SDL_image, the loader
# the game draws its art with.
set(RAILYARD_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(RAILYARD_ICON_SIZES 16 24 32 48 64 128 256 512)
add_custom_command(
    OUTPUT ${RAILYARD_ICON_DIR}/railyard.svg
    COMMAND artgen --icon ${RAILYARD_ICON_DIR}/railyard.svg
    DEPENDS artgen
    COMMENT "Drawing the icon"
    VERBATIM)
set(RAILYARD_ICON_FILES ${RAILYARD_ICON_DIR}/railyard.svg)
foreach(size ${RAILYARD_ICON_SIZES})
    add_custom_command(
        OUTPUT ${RAILYARD_ICON_DIR}/${size}/railyard.png
        COMMAND ${CMAKE_COMMAND} -E make_directory ${RAILYARD_ICON_DIR}/${size}
        COMMAND artpreview --icon ${RAILYARD_ICON_DIR}/railyard.svg ${size} ${RAILYARD_ICON_DIR}/${size}/railyard.png
        DEPENDS artpreview ${RAILYARD_ICON_DIR}/railyard.svg
        COMMENT "Rasterising the icon at ${size} px"
    VERBATIM)
    list(APPEND RAILYARD_ICON_FILES ${RAILYARD_ICON_DIR}/${size}/railyard.png)
endforeach()
add_custom_target(railyard_icons ALL DEPENDS ${RAILYARD_ICON_FILES})

# The browser version's icons (the web app manifest's and the phones' home screens'), for the web
# build to pack: the badge as it is at 192 and 512 px, and the full-bleed badge for launchers
# that cut an icon to their own shape (maskable) and for the apple-touch-icon, which a phone
# lays on black where it is transparent.
set(RAILYARD_WEB_ICON_DIR ${RAILYARD_ICON_DIR}/web)
add_custom_command(
    OUTPUT ${RAILYARD_WEB_ICON_DIR}/full-bleed.svg
    COMMAND artgen --full-bleed-icon ${RAILYARD_WEB_ICON_DIR}/full-bleed.svg
    DEPENDS artgen
    COMMENT "Drawing the full-bleed icon"
    VERBATIM)
set(RAILYARD_WEB_ICON_FILES)
foreach(icon icon-192:railyard:192 icon-512:railyard:512 maskable-192:full-bleed:192 maskable-512:full-bleed:512
             apple-touch-icon:full-bleed:180)
    string(REPLACE ":" ";" icon ${icon})
    list(GET icon 0 name)
    list(GET icon 1 source)
    list(GET icon 2 size)
    set(svg ${RAILYARD_WEB_ICON_DIR}/full-bleed.svg)
    if(source STREQUAL "railyard")
        set(svg ${RAILYARD_ICON_DIR}/railyard.svg)
    endif()
    add_custom_command(
        OUTPUT ${RAILYARD_WEB_ICON_DIR}/${name}.png
        COMMAND artpreview --icon ${svg} ${size} ${RAILYARD_WEB_ICON_DIR}/${name}.png
        DEPENDS artpreview ${svg}
        COMMENT "Rasterising the web icon ${name}"
        VERBATIM)
    list(APPEND RAILYARD_WEB_ICON_FILES ${RAILYARD_WEB_ICON_DIR}/${name}.png)
endforeach()
add_custom_target(railyard_web_icons DEPENDS ${RAILYARD_WEB_ICON_FILES})

# The desktop entry and the AppStream metadata, in English and Japanese.
set(RAILYARD_DESKTOP_FILE ${CMAKE_BINARY_DIR}/packaging/${RAILYARD_APP_ID}.desktop)
set(RAILYARD_METAINFO_FILE ${CMAKE_BINARY_DIR}/packaging/${RAILYARD_APP_ID}.metainfo.xml)
configure_file(packaging/railyard.desktop.in ${RAILYARD_DESKTOP_FILE} @ONLY)
configure_file(packaging/railyard.metainfo.xml.in ${RAILYARD_METAINFO_FILE} @ONLY)

# The licence notices in Debian's place: every notice the game shows (data/licenses/), in one file.
file(GLOB RAILYARD_LICENSE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/licenses/*.txt)
set(RAILYARD_COPYRIGHT_FILE ${CMAKE_BINARY_DIR}/packaging/copyright)
add_custom_command(
    OUTPUT ${RAILYARD_COPYRIGHT_FILE}
    COMMAND ${CMAKE_COMMAND} -DLICENSES=${CMAKE_SOURCE_DIR}/data/licenses -DOUTPUT=${RAILYARD_COPYRIGHT_FILE}
            "-DGAME=${RAILYARD_PRODUCT_NAME} by ${RAILYARD_COMPANY_NAME} (${RAILYARD_LICENSE})"
            -P ${CMAKE_SOURCE_DIR}/packaging/Copyright.cmake
    DEPENDS ${RAILYARD_LICENSE_FILES} ${CMAKE_SOURCE_DIR}/packaging/Copyright.cmake
    COMMENT "Gathering the licence notices"
    VERBATIM)
add_custom_target(railyard_copyright ALL DEPENDS ${RAILYARD_COPYRIGHT_FILE})

install(TARGETS railyard RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/railyard/data PATTERN README.md EXCLUDE)
install(DIRECTORY ${RAILYARD_ASSET_DIR}/ DESTINATION share/railyard/assets PATTERN *.stamp EXCLUDE)
install(FILES ${RAILYARD_DESKTOP_FILE} DESTINATION share/applications)
install(FILES ${RAILYARD_METAINFO_FILE} DESTINATION share/metainfo)
install(FILES ${RAILYARD_ICON_DIR}/railyard.svg DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${RAILYARD_APP_ID}.svg)
foreach(size ${RAILYARD_ICON_SIZES})
    install(FILES ${RAILYARD_ICON_DIR}/${size}/railyard.png DESTINATION share/icons/hicolor/${size}x${size}/apps
            RENAME ${RAILYARD_APP_ID}.png)
endforeach()
install(FILES ${RAILYARD_COPYRIGHT_FILE} DESTINATION share/doc/railyard)

# The Debian package. Its dependencies are the packages of the shared libraries the program
# uses, as dpkg-shlibdeps (from dpkg-dev) names them with the versions their symbols need, and
# the face its texts are set in. The program links SDL, ICU, OpenSSL and zlib, but opens the SDL
# extension libraries and fontconfig only when first used (src/engine/sdl/LazyLibraries.h), which
# dpkg-shlibdeps cannot see: a small program that links them and takes the address of every
# function the game calls stands in for them, and both are measured together when the package
# is made (packaging/CPackProject.cmake.in).
set(RAILYARD_LAZY_HEADER ${CMAKE_SOURCE_DIR}/src/engine/sdl/LazyLibraries.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${RAILYARD_LAZY_HEADER})
file(STRINGS ${RAILYARD_LAZY_HEADER} lazyLines REGEX "^#define [A-Za-z0-9_]+ RAILYARD_LAZY\\([A-Za-z]+, [A-Za-z0-9_]+\\)$")
set(lazyAddresses "")
foreach(line ${lazyLines})
    string(REGEX REPLACE "^#define ([A-Za-z0-9_]+) .*$" "\\1" function "${line}")
    string(APPEND lazyAddresses "    reinterpret_cast<void (*)()>(&${function}),\n")
endforeach()
if(lazyAddresses STREQUAL "")
    message(FATAL_ERROR "${RAILYARD_LAZY_HEADER} names no function: the package's dependencies would miss its libraries")
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/packaging/OpenedLibraries.cpp CONTENT [[
// Written by cmake/Package.cmake from src/engine/sdl/LazyLibraries.h: links every function the
// game opens when first used, for dpkg-shlibdeps to name their packages. Never run by the game.
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>

void (*const cOpened[])() = {
@lazyAddresses@};

int main() { std::printf("%zu functions\n", sizeof cOpened / sizeof cOpened[0]); }
]] @ONLY)
add_executable(railyard_opened_libraries ${CMAKE_BINARY_DIR}/packaging/OpenedLibraries.cpp)
target_link_libraries(railyard_opened_libraries PRIVATE SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf
                                                        SDL2_mixer::SDL2_mixer Fontconfig::Fontconfig SDL2::SDL2)
target_link_options(railyard_opened_libraries PRIVATE -Wl,--no-as-needed)
if(NOT RAILYARD_SANITIZE AND NOT RAILYARD_FUZZ)
    # With the C++ runtime inside, as the game has it, so that only the libraries it opens are measured.
    target_link_options(railyard_opened_libraries PRIVATE -static-libstdc++ -static-libgcc)
endif()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/packaging/CPackProject.cmake
     INPUT ${CMAKE_SOURCE_DIR}/packaging/CPackProject.cmake.in)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/CPackProject.cmake)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME railyard)
set(CPACK_PACKAGE_VENDOR ${RAILYARD_COMPANY_NAME})
set(CPACK_PACKAGE_CONTACT ${RAILYARD_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "railway merge game: merge trains and send them round the track")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${RAILYARD_HOMEPAGE_URL})
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Trains park on the numbered slots of a yard beside a looping track. Drag a"
       "train onto the start area and it runs laps, earning coins each time it"
       "passes; drag two trains of one level together and they merge into the next"
       "level. Every text is in Japanese and English.")
# The face; CPackProject.cmake adds the libraries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-mplus")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-ipafont-gothic, fonts-noto-color-emoji, fonts-symbola")
include(CPack)
