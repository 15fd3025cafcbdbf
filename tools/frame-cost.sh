#!/usr/bin/env bash
# Instructions per headless frame of the busy yard (Play/Game) against the plain loop of the same
# trains (Play/PlainLoop), counted by callgrind over the timed blocks alone, which do not depend on
# the machine's load. Needs valgrind and a RelWithDebInfo build of the benchmarks.
#   tools/frame-cost.sh [BUILD_FOLDER]        (default: build)
# Prints each side's instructions a frame, the ratio, and the frame's largest shares (inclusive).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bench=$build/bench/railyard_bench
frames_per_block=600
if ! command -v valgrind >/dev/null; then
    echo "frame-cost: valgrind is not installed (Debian: valgrind)" >&2
    exit 2
fi
[[ -x $bench ]] || {
    echo "frame-cost: $bench is missing (cmake --build $build --target railyard_bench)" >&2
    exit 2
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one benchmark under callgrind collecting inside its Block function; prints the profile's file.
profile() {
    local filter=$1 block=$2
    # The benchmark program starts a helper process: %p keeps its empty profile apart.
    SDL_VIDEODRIVER=dummy valgrind --tool=callgrind --callgrind-out-file="$work/$block.%p" \
        "--toggle-collect=*$block::Block*" "$bench" "--benchmark_filter=^$filter" >/dev/null 2>&1
    ls -S "$work/$block".* | head -1
}

# Instructions a frame: all that was collected over the calls of Block, times its frames.
per_frame() {
    local file=$1 block=$2
    awk -v block="$block::Block()" -v frames=$frames_per_block '
        /^summary:/ { total = $2 }
        # A function is named at its first mention (fn= or cfn=), by its number after that.
        /^c?fn=/ { id = $1; sub(/^c?fn=/, "", id); if (index($0, block) > 0) ids[id] = 1 }
        /^cfn=/ { current = id; next }
        /^calls=/ { if (current in ids) { split($1, c, "="); calls += c[2] } current = ""; next }
        END { if (calls == 0) { print "0"; exit } printf "%.0f\n", total / (calls * frames) }' "$file"
}

game=$(profile "Play/Game" "BusyYard")
plain=$(profile "Play/PlainLoop" "PlainYard")
game_frame=$(per_frame "$game" BusyYard)
plain_frame=$(per_frame "$plain" PlainYard)
echo "instructions a frame: Play/Game $game_frame, Play/PlainLoop $plain_frame"
awk -v g="$game_frame" -v p="$plain_frame" 'BEGIN { if (p > 0) printf "ratio: %.2f (target <= 5)\n", g / p }'
echo
echo "Play/Game, inclusive, instructions a frame:"
frames=$(awk -v g="$game_frame" '/^summary:/ { printf "%.0f\n", $2 / g }' "$game")
callgrind_annotate --inclusive=yes "$game" 2>/dev/null |
    awk -v frames="$frames" '/^ *[0-9,]+ \([ 0-9.]+%\)  [^ ]/ {
        ir = $1; gsub(",", "", ir); name = $0; sub(/^ *[0-9,]+ \([ 0-9.]+%\) +/, "", name); sub(/ \[.*/, "", name)
        sub(/^[^:]*:/, "", name)
        if (name ~ /benchmark::|BusyYard|Play_Game|ScriptRunner|Engine::Step\(\)|^main$|below main|^0x|PROGRAM TOTALS|__libc_start_main/) next
        if (seen[name]++) next
        if (++n <= 24) printf "%8.0f  %s\n", ir / frames, substr(name, 1, 140) }'
