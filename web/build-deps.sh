#!/usr/bin/env bash
# Builds the libraries the web version links, for WebAssembly with Debian's emscripten, from
# Debian's own source packages (emscripten's ports would need downloads):
#   SDL2, FreeType (no zlib/png/bzip2/brotli/harfbuzz), SDL2_ttf, SDL2_image (PNG through its
#   built-in stb_image, SVG through its built-in nanosvg; nothing else), SDL2_mixer (WAV only), and
#   ICU's common library (break iterators, character properties) with its data cut down to the
#   items web/icu-data.txt lists (icupkg from icu-devtools).
# Everything is compiled with -pthread, as the game is: its rewarded-video service has a worker
# thread, and wasm objects with and without shared memory cannot be linked together.
#
#   web/build-deps.sh BUILD_DIR      sources into BUILD_DIR/src, libraries into BUILD_DIR/prefix
# A library whose install stamp exists is not built again.
set -euo pipefail

out=$(realpath -m "${1:?usage: web/build-deps.sh BUILD_DIR}")
here=$(dirname "$(realpath "$0")")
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
# ICU's configure needs a native build folder when cross-compiling; only its generated makefile
# fragments are used, since no ICU tool or data is built for wasm. The data comes ready-made in
# the source package (icudt*l.dat); icupkg keeps the listed items of it, about 470 KB of 31 MB.
# The package keeps its own name (icudt72l): icupkg names the items inside after the file it
# writes, and ICU looks them up by that name.
build_icu() {
    [[ -f $out/deps/icu.installed ]] && return 0
    local src
    src=$(source_of icu 'icu-7*')
    echo "web: building icu for wasm (log: $out/deps/icu.log)"
    if ! {
        mkdir -p "$out/deps/icu-host" "$out/deps/icu/lib" "$prefix/lib" "$prefix/include/unicode" "$prefix/share/icu" &&
            (cd "$out/deps/icu-host" && "$src/source/configure" --disable-tests --disable-samples --disable-extras &&
                make config/icucross.mk config/icucross.inc) &&
            (cd "$out/deps/icu" && CFLAGS="-O2 -pthread" CXXFLAGS="-O2 -pthread" emconfigure "$src/source/configure" \
                --host=i686-pc-linux-gnu --with-cross-build="$out/deps/icu-host" --prefix="$prefix" --enable-static \
                --disable-shared --disable-tools --disable-tests --disable-samples --disable-extras --disable-icuio \
                --disable-layoutex --disable-dyload --with-data-packaging=archive &&
                emmake make -j"$jobs" -C common && emmake make -j"$jobs" -C stubdata) &&
            cp "$out/deps/icu/lib/libicuuc.a" "$out/deps/icu/stubdata/libicudata.a" "$prefix/lib/" &&
            cp "$src"/source/common/unicode/*.h "$prefix/include/unicode/" &&
            local data && data=$(ls "$src"/source/data/in/icudt*l.dat) &&
            icupkg -l "$data" | grep -vxF -f "$here/icu-data.txt" >"$out/deps/icu-remove.txt" &&
            rm -rf "$out/deps/icu-data" && mkdir -p "$out/deps/icu-data" &&
            icupkg --ignore-deps -r "$out/deps/icu-remove.txt" "$data" "$out/deps/icu-data/$(basename "$data")" &&
            cp "$out/deps/icu-data/$(basename "$data")" "$prefix/share/icu/icudt.dat"
    } >"$out/deps/icu.log" 2>&1; then
        tail -n 30 "$out/deps/icu.log" >&2
        echo "web: building icu failed" >&2
        exit 1
    fi
    touch "$out/deps/icu.installed"
}
build_icu
echo "web: libraries ready in $prefix"
