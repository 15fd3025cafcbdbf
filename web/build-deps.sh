#!/usr/bin/env bash
# Builds the libraries the web version links, for WebAssembly with Debian's emscripten, from
# Debian's own source packages (emscripten's ports would need downloads):
#   SDL2, FreeType (no zlib/png/bzip2/brotli/harfbuzz), SDL2_ttf, SDL2_image (PNG through its
#   built-in stb_image, SVG through its built-in nanosvg; nothing else), SDL2_mixer (WAV, and Ogg
#   Vorbis through the stb_vorbis its source carries), OpenSSL's libcrypto (the save cipher; only
#   the algorithms the default provider cannot do without), and ICU's common library (break
#   iterators, character properties) with its data cut down to the items web/icu-data.txt lists
#   (icupkg from icu-devtools).
# Everything is compiled with -pthread, as the game is: its rewarded-video service has a worker
# thread, and wasm objects with and without shared memory cannot be linked together.
#
#   web/build-deps.sh BUILD_DIR      sources into BUILD_DIR/src, libraries into BUILD_DIR/prefix
# A library whose install stamp exists (for the same options) is not built again.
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
    # The stamp holds the options the library was built with: changed options build it again.
    local stamp=$out/deps/$name.installed
    [[ -f $stamp && $(<"$stamp") == "$*" ]] && return 0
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
    printf '%s' "$*" >"$stamp"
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
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
# OpenSSL's libcrypto for the save cipher (AES-128-CBC and Base64 through EVP, as the desktop
# build). Its own Configure, not emconfigure (whose "em" prefix it would put before emcc). What
# the game never asks for is left out: the default provider links every algorithm it offers,
# and each costs download. The prefix and folders named here are only strings inside the
# library: no configuration file or module is ever loaded.
build_openssl() {
    [[ -f $out/deps/openssl.installed ]] && return 0
    local src
    src=$(source_of openssl 'openssl-3*')
    echo "web: building openssl for wasm (log: $out/deps/openssl.log)"
    if ! {
        rm -rf "$out/deps/openssl" && mkdir -p "$out/deps/openssl" "$prefix/lib" "$prefix/include/openssl" &&
            (cd "$out/deps/openssl" && CC=emcc AR=emar RANLIB=emranlib "$src/Configure" linux-generic32 \
                --prefix=/openssl --openssldir=/openssl no-asm no-pic no-shared no-dso no-engine no-module no-tests \
                no-ui-console no-sock no-afalgeng no-async no-secure-memory no-err no-autoload-config no-filenames \
                no-legacy no-deprecated no-aria no-bf no-blake2 no-camellia no-cast no-chacha no-cmac no-cms no-comp \
                no-ct no-des no-dh no-dsa no-ec no-ec2m no-gost no-idea no-md4 no-mdc2 no-ocb no-ocsp no-poly1305 \
                no-rc2 no-rc4 no-rmd160 no-scrypt no-seed no-siphash no-siv no-sm2 no-sm3 no-sm4 no-srp no-srtp \
                no-ts no-whirlpool no-rfc3779 no-dtls no-ssl no-tls CFLAGS="-O2 -pthread" &&
                make -j"$jobs" build_generated && make -j"$jobs" libcrypto.a) &&
            cp "$out/deps/openssl/libcrypto.a" "$prefix/lib/" &&
            cp "$src"/include/openssl/*.h "$out"/deps/openssl/include/openssl/*.h "$prefix/include/openssl/"
    } >"$out/deps/openssl.log" 2>&1; then
        tail -n 30 "$out/deps/openssl.log" >&2
        echo "web: building openssl failed" >&2
        exit 1
    fi
    touch "$out/deps/openssl.installed"
}
build_openssl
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
