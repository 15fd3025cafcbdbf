#!/usr/bin/env bash
# Sets up, builds and runs Railyard on Debian 12.
#   tools/dev.sh play      install what is missing, build, and play in a window
#   tools/dev.sh test      install what is missing, build, and run the whole test suite
#   tools/dev.sh sanitize  the same tests in a separate build with AddressSanitizer and UBSan
#   tools/dev.sh fuzz [S]  build the fuzz targets with clang and run each for S seconds (default 60)
#   tools/dev.sh bench [benchmark options]
#                          build optimised and run the benchmarks (under xvfb-run without a display,
#                          for the window cases); results and their reading: docs/performance.md
#   tools/dev.sh soak [FRAMES] [SEED]
#                          random play for FRAMES frames a seed (default 5,184,000: a simulated day)
#                          with the yard's invariants checked every frame; seeds 1..4 unless SEED
#   tools/dev.sh sim [railyard-sim options]
#                          build and play the balance tables with the simulator (default: an active player, 20 hours,
#                          6 seeds, 4 jobs, into sim-out/); docs/balance.md shows how to read what it writes
#   tools/dev.sh crash [COUNT] [SEED]
#                          kill the real game COUNT times while it saves (default 1000) and check
#                          every restart loads the newest or the previous saved game
#   tools/dev.sh web [PORT] [HOST] [CERT.pem KEY.pem]
#                          build the browser version into build-web/ with Debian's emscripten (its
#                          libraries from Debian's source packages, once; the page's folder is
#                          build-web/game/site) and serve it on http://127.0.0.1:8080/ (HOST
#                          0.0.0.0 and a certificate the phone trusts to open it from a phone on
#                          the LAN over https: README, In a browser)
#   tools/dev.sh webtest   build it and play it in headless Chromium (web/test/browser.mjs), then
#                          install it, play it offline and update it (web/test/install.mjs), and
#                          save a replay with ?dev=1 that the native build replays (web/test/replay.mjs);
#                          screenshots in build-web/screenshots/
#   tools/dev.sh web-dist [FOLDER]
#                          build it and write the folder to put on a web host (default build-web/dist):
#                          the page's files, their compressed copies and the headers to send
#   tools/dev.sh package   build and make the Debian package build/package/railyard_VERSION_ARCH.deb
#                          (install it with: sudo apt install ./build/package/railyard_*.deb)
# Extra arguments after "play" go to the game (e.g. --lang ja).
set -euo pipefail

cd "$(dirname "$0")/.."
mode=${1:-play}
shift || true

packages=(cmake g++ ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
          libfontconfig-dev fonts-mplus fonts-ipafont-gothic fonts-noto-cjk fonts-noto-color-emoji fonts-symbola
          libicu-dev libssl-dev nlohmann-json3-dev libfmt-dev libcli11-dev
          libgtest-dev libgmock-dev libbenchmark-dev valgrind xvfb xauth xdotool clang clang-format libclang-rt-14-dev
          openssl dpkg-dev desktop-file-utils appstream)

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

# The browser version's tools: emscripten and Chromium from Debian, playwright-core from npm into
# web/node_modules (without its own browser download: it drives the system's Chromium).
web_packages=(emscripten dpkg-dev fonts-mplus fonts-noto-cjk fonts-symbola icu-devtools python3-fonttools vorbis-tools
              nlohmann-json3-dev libfmt-dev libcli11-dev)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

web_setup() {
    packages+=("${web_packages[@]}")
    [[ $mode == webtest ]] && packages+=(chromium)
    # Node.js may come from elsewhere with its own npm; Debian's npm package only where none is.
    command -v node >/dev/null || packages+=(nodejs)
    command -v npm >/dev/null || packages+=(npm)
    install_missing
    # apt-get source needs deb-src lines; Debian 12 ships without them.
    if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        echo "web: adding Debian's source package lines (/etc/apt/sources.list.d/railyard-deb-src.sources)"
        local sudo=()
        ((EUID == 0)) || sudo=(sudo)
        printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm bookworm-updates' \
            'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
            "${sudo[@]}" tee /etc/apt/sources.list.d/railyard-deb-src.sources >/dev/null
        "${sudo[@]}" apt-get update -qq
    fi
}

web_build() {
    # The sprites and sounds are drawn and synthesised by the native tools.
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build --parallel "$(nproc)" --target railyard_assets railyard_web_icons
    web/build-deps.sh build-web
    emcmake cmake -S . -B build-web/game -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAILYARD_TESTS=OFF \
        -DRAILYARD_BENCH=OFF -DRAILYARD_WEB_PREFIX="$PWD/build-web/prefix" -DRAILYARD_WEB_ASSETS="$PWD/build/assets" \
        -DRAILYARD_WEB_ICONS="$PWD/build/icons/web" >/dev/null
    cmake --build build-web/game --parallel "$(nproc)"
}

build() { # build DIR [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}

if [[ $mode == web || $mode == webtest || $mode == web-dist ]]; then
    web_setup
else
    install_missing
fi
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
package)
    build build
    rm -f build/package/*.deb
    (cd build && cpack -G DEB >/dev/null)
    echo "package: $(ls build/package/*.deb)"
    ;;
bench)
    build build
    if [[ -n ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
        exec ./build/bench/railyard_bench "$@"
    elif command -v xvfb-run >/dev/null; then
        exec xvfb-run -a ./build/bench/railyard_bench "$@"
    else
        echo "bench: no display and no xvfb-run: the window drawing and window memory cases are skipped"
        exec ./build/bench/railyard_bench "$@"
    fi
    ;;
soak)
    build build
    export RAILYARD_SOAK_FRAMES=${1:-5184000}
    [[ -n ${2:-} ]] && export RAILYARD_SOAK_SEEDS=$2
    echo "soak: ${RAILYARD_SOAK_FRAMES} frames a seed, seeds ${RAILYARD_SOAK_SEEDS:-1,2,3,4}"
    cd build && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy exec ./tests/railyard_tests --gtest_filter='SoakTest.*'
    ;;
sim)
    build build
    (($#)) || set -- --policy active --hours 20 --seeds 6 --jobs 4 --out sim-out --summary sim-out/summary.json
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy exec ./build/railyard-sim "$@"
    ;;
crash)
    build build
    export RAILYARD_CRASH_KILLS=${1:-1000}
    [[ -n ${2:-} ]] && export RAILYARD_CRASH_SEED=$2
    echo "crash: ${RAILYARD_CRASH_KILLS} kills, seed ${RAILYARD_CRASH_SEED:-1}"
    cd build && exec ./tests/railyard_tests --gtest_filter='CrashTest.*'
    ;;
web)
    web_build
    exec node web/serve.mjs build-web/game/site "${1:-8080}" "${2:-127.0.0.1}" "${@:3}"
    ;;
webtest)
    web_build
    if [[ ! -f web/node_modules/playwright-core/package.json ]]; then
        (cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
    fi
    RAILYARD_CHROMIUM=$(command -v chromium) timeout 1300 node web/test/browser.mjs build-web/game/site build-web/screenshots
    RAILYARD_CHROMIUM=$(command -v chromium) timeout 780 node web/test/install.mjs build-web/game build-web/screenshots
    # The developer tools' saved replay is played again by the native program.
    cmake --build build --parallel "$(nproc)" --target railyard
    RAILYARD_CHROMIUM=$(command -v chromium) timeout 660 node web/test/replay.mjs build-web/game/site build-web/screenshots
    ;;
web-dist)
    web_build
    dist=${1:-build-web/dist}
    rm -rf "$dist"
    mkdir -p "$dist"
    cp -R build-web/game/site/. "$dist"/
    rm -f "$dist/sizes.json"
    node web/host-rules.mjs "$dist"
    echo "web-dist: $dist ($(du -sh "$dist" | cut -f1)); the headers a host must send: $dist/_headers (README, In a browser)"
    ;;
*)
    echo "usage: tools/dev.sh play|test|sanitize|fuzz|bench|soak|sim|crash|web|webtest|web-dist|package [game options | seconds | frames seed | count seed | port host | folder]" >&2
    exit 2
    ;;
esac
