#!/usr/bin/env bash
# Sets up, builds and runs Railyard on Debian 12.
#   tools/dev.sh play      install what is missing, build, and play in a window
#   tools/dev.sh test      install what is missing, build, and run the whole test suite
#   tools/dev.sh sanitize  the same tests in a separate build with AddressSanitizer and UBSan
#   tools/dev.sh fuzz [S]  build the fuzz targets with clang and run each for S seconds (default 60)
# Extra arguments after "play" go to the game (e.g. --lang ja).
set -euo pipefail

cd "$(dirname "$0")/.."
mode=${1:-play}
shift || true

packages=(cmake g++ ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
          libfontconfig-dev fonts-mplus fonts-ipafont-gothic libssl-dev nlohmann-json3-dev libfmt-dev libcli11-dev
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang libclang-rt-14-dev openssl)

install_missing() {
    local missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        local sudo=()
        ((EUID == 0)) || sudo=(sudo)
        "${sudo[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
    fi
}

build() { # build DIR [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}

install_missing
case "$mode" in
play)
    build build
    exec ./build/railyard "$@"
    ;;
test)
    build build
    cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 600
    ;;
sanitize)
    build build-sanitize -DRAILYARD_SANITIZE=ON
    cd build-sanitize &&
        ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
            ctest --output-on-failure --parallel "$(nproc)" --timeout 900
    ;;
fuzz)
    exec fuzz/run.sh "$@"
    ;;
*)
    echo "usage: tools/dev.sh play|test|sanitize|fuzz [game options | seconds]" >&2
    exit 2
    ;;
esac
