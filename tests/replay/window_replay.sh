#!/bin/bash
# A session in the real window, played by real X events (xdotool) under a virtual X server and
# recorded with --record: the offline window's video watched to its end and closed, two trains
# bought in the shop, their boxes opened with taps and merged by a drag, the window hidden for a
# while and shown again, then told to quit. The recording is replayed headless: it must pass every checkpoint (the quit's state
# too) and leave the same save bytes; the replayed game must show what was played.
# Exit status 77 (skipped) without xvfb-run or xdotool.
set -u
railyard=$1
golden=$2
work=$3
for tool in xvfb-run xdotool; do
    if ! command -v $tool >/dev/null; then
        echo "SKIP: $tool is not installed (tools/dev.sh installs it)"
        exit 77
    fi
done
if [[ -z ${RAILYARD_IN_XVFB:-} ]]; then
    RAILYARD_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x1280x24" bash "$0" "$@"
fi
rm -rf "$work" && mkdir -p "$work/start" "$work/replayed"
fail() { echo "FAIL: $*"; exit 1; }
save=RailyardWorks.Railyard.savedata.json

# The start: the shop's golden run as far as a level-3 train on the track, then a quit.
{ sed -n '1,/^frames 900$/p' "$golden/shop.script"; echo quit; } >"$work/prep.script"
"$railyard" --script "$work/prep.script" --seed 1 --lang en --now 2026-01-05T09:00:00 --data-dir "$work/start" \
    >/dev/null 2>"$work/prep.log" || fail "the start could not be made: $(grep -v '^\[' "$work/prep.log")"
cp -r "$work/start" "$work/played"

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$railyard" --data-dir "$work/played" --scene SampleScene --lang en \
    --renderer software --record "$work/session.script" 2>"$work/window.log" &
game=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Railyard$' | head -n 1)
[[ -n $window ]] || { kill $game; fail "no window came up"; }
# The window is 540 x 960 points, half the reference screen (x -540..540, y -960..960, y up).
at() { xdotool mousemove --window "$window" $(((540 + $1) / 2)) $(((960 - $2) / 2)); }
tap() { at "$1" "$2"; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep "${3:-0.5}"; }
sleep 2
tap 200 -270 6.5  # the offline window's video; it lasts five seconds
tap 440 880 1     # closed after its end: the doubled income is paid
tap -420 -858 1   # the shop
tap 264 252 0.5   # a level-2 train, twice
tap 264 252 0.5
tap 420 770 4     # the shop closed; the boxes land
tap 0 346 2       # each box opened
tap 234 346 2
at 0 346
xdotool mousedown 1
for x in 40 80 120 160 200 234; do sleep 0.05; at $x 346; done
sleep 0.1
xdotool mouseup 1
sleep 2
# Hidden for three seconds: the game goes to the background (and saves), then comes back.
xdotool windowunmap "$window"
sleep 3
xdotool windowmap "$window"
sleep 1
kill -TERM $game
wait $game || fail "the window's game ended with status $?: $(grep -v '^\[' "$work/window.log")"

for line in 'queue background' 'queue foreground' 'queue quit'; do
    grep -q "^$line\$" "$work/session.script" || fail "the recording has no $line"
done
for line in 'down 200 -270' 'up 234 346'; do
    grep -q "^$line" "$work/session.script" || fail "the recording lacks $line"
done
"$railyard" --script "$work/session.script" --data-dir "$work/replayed" >/dev/null 2>"$work/replay.log" ||
    fail "the replay failed: $(grep -v '^\[' "$work/replay.log")"
cmp -s "$work/played/$save" "$work/replayed/$save" || fail "the replay saved other bytes"
# What the replayed game shows: the video paid, the merge made (slot 1 emptied, a level-3 train
# on slot 2), two purchases.
{ cat "$work/session.script"; echo state; } >"$work/session-state.script"
mkdir -p "$work/again"
state=$("$railyard" --script "$work/session-state.script" --data-dir "$work/again" 2>/dev/null | tail -n 1)
python3 - "$state" <<'PY' || fail "the replayed game is not what was played: $state"
import json, sys
state = json.loads(sys.argv[1])
slots = state["slots"]
assert slots[1] is None, slots[1]
assert slots[2]["level"] == 3 and slots[2]["state"] == "STOP", slots[2]
assert state["ads"]["requests"] >= 1, state["ads"]
PY
echo "ok: $(grep -c '' "$work/session.script") lines, $(grep -c '^clock ' "$work/session.script") clock moves," \
    "$(grep -c '^checkpoint ' "$work/session.script") checkpoints, the same save"
