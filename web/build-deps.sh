#!/usr/bin/env bash
# Builds the libraries the web version links, for WebAssembly with Debian's emscripten, from
# Debian's own source packages (emscripten's ports would need downloads):
#   SDL2, FreeType (no zlib/png/bzip2/brotli/harfbuzz), SDL2_ttf, SDL2_image (PNG through its
#   built-in stb_image, SVG through its built-in nanosvg; nothing else), SDL2_mixer (WAV only).
# Everything is compiled with -pthread, as the game is: its rewarded-video service has a worker
# thread, and wasm objects with and without shared memory cannot be linked together.
#
#   web/build-deps.sh BUILD_DIR      sources into BUILD_DIR/src, libraries into BUILD_DIR/prefix
# A library whose install stamp exists is not built again.
set -euo pipefail

out=$(realpath -m "${1:?usage: web/build-deps.sh BUILD_DIR}")
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$out/src" "$out/deps" "$out/prefix"
prefix=$out/prefix
jobs=${RAILYARD_WEB_JOBS:-8}

# The unpacked source folder of a Debian source package, fetched once.
source_of() { # PACKAGE FOLDER-GLOB
    local package=$1 glob=$2 folder
    folder=$(find "$out/src" -maxdepth 1 -type d -name "$glob" | head -n 1)
    if [[ -z $folder ]]; then
        (cd "$out/src" && apt-get source -qq "$package" >/dev/null 2>&1) || {
            echo "web: 'apt-get source $package' failed (are deb-src lines configured?)" >&2
            exit 1
        }
        folder=$(find "$out/src" -maxdepth 1 -type d -name "$glob" | head -n 1)
    fi
    echo "$folder"
}

build_one() { # NAME SOURCE-FOLDER [cmake options...]
    local name=$1 src=$2
    shift 2
    [[ -f $out/deps/$name.installed ]] && return 0
    echo "web: building $name for wasm (log: $out/deps/$name.log)"
    if ! {
        emcmake cmake -S "$src" -B "$out/deps/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
            -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-pthread -DCMAKE_CXX_FLAGS=-pthread "$@" &&
            cmake --build "$out/deps/$name" --parallel "$jobs" &&
            cmake --install "$out/deps/$name"
    } >"$out/deps/$name.log" 2>&1; then
        tail -n 30 "$out/deps/$name.log" >&2
        echo "web: building $name failed" >&2
        exit 1
    fi
    touch "$out/deps/$name.installed"
}

build_one sdl2 "$(source_of libsdl2 'libsdl2-2*')" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON -DSDL_PTHREADS=ON
build_one freetype "$(source_of freetype 'freetype-2*')" \
    -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_HARFBUZZ=TRUE \
    -DFT_DISABLE_BROTLI=TRUE
build_one sdl2_ttf "$(source_of libsdl2-ttf 'libsdl2-ttf-2*')" \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build_one sdl2_image "$(source_of libsdl2-image 'libsdl2-image-2*')" \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build_one sdl2_mixer "$(source_of libsdl2-mixer 'libsdl2-mixer-2*')" \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
echo "web: libraries ready in $prefix"
