#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) in a build folder of
# their own and runs each for a bounded time, starting from its committed seed corpus.
#   fuzz/run.sh [seconds per target, default 60]
# Exits non-zero on any crash, hang, leak, out-of-memory or sanitizer report; the input that
# caused it is left in <build>/fuzz-work/<target>/artifacts/ (replay: <build>/fuzz/<target> FILE).
# New inputs the fuzzer finds stay in the work folder, so the committed corpus changes only on
# purpose (copy a useful one into fuzz/corpus/<target>/ by hand). The *.savedata seeds are
# encrypted with the default RAILYARD_SAVE_KEY and RAILYARD_SAVE_IV; with other values they still
# serve as text, and the *.json seeds reach the JSON reader through the target's second reading.
set -euo pipefail

cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${RAILYARD_FUZZ_BUILD:-build-fuzz}
targets=(SaveFileFuzz TableFuzz ScriptFuzz)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DRAILYARD_FUZZ=ON -DRAILYARD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

status=0
for target in "${targets[@]}"; do
    work="$build/fuzz-work/$target"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/artifacts"
    cp fuzz/corpus/"$target"/* "$work/corpus/"
    echo "== $target: $seconds s"
    if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$build/fuzz/$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/" "$work/corpus" >"$work/log.txt" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log.txt")
        speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log.txt")
        echo "$target: ok, $runs runs, $speed exec/s, corpus $(ls "$work/corpus" | wc -l) inputs"
    else
        echo "$target: FAILED (log: $work/log.txt, inputs: $work/artifacts/)"
        tail -n 40 "$work/log.txt"
        status=1
    fi
done
exit $status
