#!/bin/bash
# Every golden run is recorded with --record and the recording replayed on an empty data folder:
# the replay must pass every checkpoint and leave the same save bytes; so is each second start
# (NAME.then.script), from the folder the first one left. Then a recording with an
# edited checkpoint and one cut short must each fail with one line naming the tick, and a replay
# must not write over a folder that holds a game.
set -u
railyard=$1
golden=$2
work=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
for script in "$golden"/*.script; do
    case $script in *.then.script) continue ;; esac
    name=$(basename "$script" .script)
    args=(--seed 1 --lang en)
    extra=$(sed -n 's/^# args: //p' "$script")
    [[ $extra == *--now* ]] || args+=(--now 2026-01-05T09:00:00)
    # shellcheck disable=SC2206
    args+=($extra)
    mkdir -p "$work/$name/played" "$work/$name/replayed"
    "$railyard" --script "$script" "${args[@]}" --data-dir "$work/$name/played" \
        --record "$work/$name/rec.script" >/dev/null 2>"$work/$name/played.log" || fail "$name: the run failed"
    "$railyard" --script "$work/$name/rec.script" --data-dir "$work/$name/replayed" \
        >/dev/null 2>"$work/$name/replayed.log" || fail "$name: the replay failed: $(grep -v '^\[' "$work/$name/replayed.log")"
    grep -q '^checkpoint ' "$work/$name/rec.script" || fail "$name: the recording has no checkpoint"
    save=RailyardWorks.Railyard.savedata.json
    if [[ -e $work/$name/played/$save ]]; then
        cmp -s "$work/$name/played/$save" "$work/$name/replayed/$save" || fail "$name: the replay saved other bytes"
    fi
    echo "ok $name: $(grep -c '^checkpoint ' "$work/$name/rec.script") checkpoints"
    # The second start, from what the first one saved: its recording carries those files.
    then=${script%.script}.then.script
    [[ -e $then ]] || continue
    args=(--seed 1 --lang en)
    extra=$(sed -n 's/^# args: //p' "$then")
    [[ $extra == *--now* ]] || args+=(--now 2026-01-05T09:00:00)
    # shellcheck disable=SC2206
    args+=($extra)
    cp -r "$work/$name/played" "$work/$name/then-played"
    mkdir -p "$work/$name/then-replayed"
    "$railyard" --script "$then" "${args[@]}" --data-dir "$work/$name/then-played" \
        --record "$work/$name/then.script" >/dev/null 2>"$work/$name/then-played.log" || fail "$name.then: the run failed"
    "$railyard" --script "$work/$name/then.script" --data-dir "$work/$name/then-replayed" >/dev/null \
        2>"$work/$name/then-replayed.log" || fail "$name.then: the replay failed: $(grep -v '^\[' "$work/$name/then-replayed.log")"
    cmp -s "$work/$name/then-played/$save" "$work/$name/then-replayed/$save" || fail "$name.then: the replay saved other bytes"
    echo "ok $name.then: $(grep -c '^clock ' "$work/$name/then.script") clock moves"
done

rec=$work/core_loop/rec.script
# An edited checkpoint: the state first differs there.
awk '/^checkpoint / && !done { $3 = "0000000000000000"; done = 1 } { print }' "$rec" >"$work/edited.script"
mkdir -p "$work/edited"
"$railyard" --script "$work/edited.script" --data-dir "$work/edited" >/dev/null 2>"$work/edited.log"
[[ $? == 2 ]] || fail "an edited checkpoint did not fail"
grep -v '^\[' "$work/edited.log" | grep -q 'first differed from the recording by tick 300' ||
    fail "an edited checkpoint: $(cat "$work/edited.log")"
# Cut short in the middle of the session.
head -n 40 "$rec" >"$work/cut.script"
mkdir -p "$work/cut"
"$railyard" --script "$work/cut.script" --data-dir "$work/cut" >/dev/null 2>"$work/cut.log"
[[ $? == 2 ]] || fail "a cut replay did not fail"
grep -q '^railyard: the replay ends at tick [0-9]* before the session' "$work/cut.log" || fail "a cut replay: $(cat "$work/cut.log")"
# A folder with a game of its own is left alone.
before=$(sha256sum "$work/core_loop/played/RailyardWorks.Railyard.savedata.json")
"$railyard" --script "$rec" --data-dir "$work/core_loop/played" >/dev/null 2>"$work/own.log" && fail "a replay wrote over a game"
[[ $(sha256sum "$work/core_loop/played/RailyardWorks.Railyard.savedata.json") == "$before" ]] || fail "the game was changed"
grep -q 'would write over the saved game' "$work/own.log" || fail "own folder: $(cat "$work/own.log")"
echo "ok damaged replays"

# The debug window's "save replay", twice: two new files, each a replay of the session up to the
# tick of its tap; the second holds the first tap too.
# From the game core_loop left (its tutorial done).
cp -r "$work/core_loop/replayed" "$work/dev"
cat >"$work/dev.script" <<'SCRIPT'
frames 20
press DebugOpen
frames 12
press Debug_AddCoin
frames 30
press DebugSaveReplay
frames 5
press Debug_AddMedal
frames 200
press DebugSaveReplay
frames 1
SCRIPT
"$railyard" --script "$work/dev.script" --dev --seed 1 --lang en --now 2026-01-05T09:00:00 --data-dir "$work/dev" \
    >"$work/dev.out" 2>"$work/dev.log" || fail "save replay: the run failed: $(grep -v '^\[' "$work/dev.log")"
for n in 1 2; do
    [[ -s $work/dev/replays/replay-$n.script ]] || fail "save replay: no replays/replay-$n.script"
    grep -q "Replay saved: $work/dev/replays/replay-$n.script" "$work/dev.log" ||
        fail "save replay $n: the log does not say where: $(grep -v '^\[' "$work/dev.log")"
    mkdir -p "$work/dev-replayed-$n"
    "$railyard" --script "$work/dev/replays/replay-$n.script" --data-dir "$work/dev-replayed-$n" >/dev/null \
        2>"$work/dev-replayed-$n.log" || fail "save replay $n: it does not replay: $(grep -v '^\[' "$work/dev-replayed-$n.log")"
    [[ $(tail -n 2 "$work/dev/replays/replay-$n.script" | head -n 1) == checkpoint* ]] ||
        fail "save replay $n: it does not end in a checkpoint"
done
echo "ok save replay"
