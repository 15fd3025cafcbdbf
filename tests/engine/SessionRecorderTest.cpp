// Where the recorder puts each line of a session: the frames before it, the form of an event
// handled during a tick or between ticks, the quit and its checkpoint, the clock moves that keep
// a replay's clock where the session's was, and the copy of the session so far.

#include "engine/SessionRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using engine::InputEvent;
using engine::SessionRecorder;
using engine::WallClock;

namespace {

// A fixed start instead of the real time, so the moments below come out the same in each run. The
// recorders and the replay clock are given this same moment.
const WallClock::TimePoint cStart = WallClock::TimePoint(std::chrono::seconds(1'767'600'000));

/// The clock of a replay after `ticks` frames, as the headless backend moves it.
WallClock::TimePoint ReplayAt(std::int64_t ticks) {
    // One frame is turned into a step first and then multiplied, so any rounding in Step is
    // repeated per tick, as it is when a clock advances frame by frame.
    return cStart + ticks * WallClock::Step(SessionRecorder::cReplayFrameSeconds);
}

// One row of the table below: the calls made on a fresh recorder and the entire script they must
// give. The script is compared whole, so a surplus line fails too.
struct Placement {
    const char* mName;
    std::function<void(SessionRecorder&)> mPlay;
    const char* mScript;
};

} // namespace

TEST(SessionRecorderTest, PlacesEachLineByItsTick) {
    const InputEvent down(InputEvent::Type::TouchDown, {10.0f, -20.5f});
    const InputEvent up(InputEvent::Type::TouchUp, {10.0f, -20.5f});
    const InputEvent pause(InputEvent::Type::Pause, {});
    const InputEvent quit(InputEvent::Type::Quit, {});
    // An event of tick n needs n - 1 frames before it, and a frames line holds only what is still
    // owed. The long stretch owes 6000000 frames, split as 5184000 + 816000.
    const Placement cases[] = {
        {"a touch during tick 5 is played by the fifth frame", [&](SessionRecorder& r) { r.Input(5, down); },
         "frames 4\ndown 10 -20.5\n"},
        {"two events of one tick share its frames, a later one gets its own",
         [&](SessionRecorder& r) {
             // Tick 3 owes two frames. The key of the same tick owes none, and tick 7 needs six in
             // all, so 6 - 2 = 4 are written.
             r.Input(3, down);
             r.Input(3, InputEvent::KeyDownOf("P"));
             r.Input(7, up);
         },
         "frames 2\ndown 10 -20.5\nqueue key P\nframes 4\nup 10 -20.5\n"},
        {"the first tick needs no frames before it", [&](SessionRecorder& r) { r.Input(1, down); }, "down 10 -20.5\n"},
        {"the background during a tick is queued for it, between ticks delivered at once",
         [&](SessionRecorder& r) {
             // The last argument tells whether the event came during the tick. It decides between
             // the queued and the direct form for pause and resume, while a touch has no queue in
             // front in either case.
             r.Input(4, pause, true);
             r.Input(9, InputEvent(InputEvent::Type::Resume, {}), false);
         },
         "frames 3\nqueue background\nframes 5\nforeground\n"},
        {"a key name a script cannot carry is left out",
         [&](SessionRecorder& r) { r.Input(2, InputEvent::KeyDownOf("Left Shift")); }, ""},
        {"typing and a stall wait for their tick",
         [&](SessionRecorder& r) {
             r.Typing(2, SessionRecorder::eTyping::INSERT, "a \"b\"");
             r.Typing(2, SessionRecorder::eTyping::DONE);
             r.Skipped(6, 1.5);
         },
         "frames 1\nqueue type \"a \\\"b\\\"\"\nqueue enter\nframes 4\nskip 1.5\n"},
        {"a checkpoint every 300 ticks, after the frames that reach it",
         [&](SessionRecorder& r) {
             // Tick 299 writes nothing, not even its frames. Tick 300 writes all 300 at once, so
             // the touch of tick 301 finds none owed.
             r.TickDone(299);
             r.TickDone(300);
             r.Input(301, down);
         },
         "frames 300\ncheckpoint 300 d\ndown 10 -20.5\n"},
        {"a quit during a tick: the tick's other events, its frame, the state it quits in, then nothing",
         [&](SessionRecorder& r) {
             // The quit does not close the script at once: the touch of the same tick still gets
             // in, and TickDone adds the tick's own frame, 7 + 1 = 8, before the checkpoint.
             r.Input(8, quit, true);
             r.Input(8, up, true);
             r.TickDone(8);
             r.Input(9, down);
             r.Finish(20);
         },
         "frames 7\nqueue quit\nup 10 -20.5\nframes 1\ncheckpoint 8 d\n"},
        {"a quit between ticks: the state of the tick before, then quit",
         [&](SessionRecorder& r) {
             // Tick 8 has not begun, so the checkpoint names tick 7 and comes before the quit.
             // Finish then adds nothing.
             r.Input(8, quit, false);
             r.Finish(20);
         },
         "frames 7\ncheckpoint 7 d\nquit\n"},
        {"the end without a quit: the last frames, a checkpoint, the closing line",
         [&](SessionRecorder& r) { r.Finish(12); },
         "frames 12\ncheckpoint 12 d\n# the session ended without quitting: the game did not save at its end\n"},
        {"a quiet stretch longer than a frames line takes several",
         [&](SessionRecorder& r) { r.Input(6'000'001, down); }, "frames 5184000\nframes 816000\ndown 10 -20.5\n"},
        {"a clock read where the replay's clock is too writes nothing",
         [&](SessionRecorder& r) {
             // During tick 40 the replay's clock has already made that tick's move, and just
             // before tick 41 it still stands there. Both reads therefore expect ReplayAt(40).
             r.ClockRead(40, ReplayAt(40), true);
             r.ClockRead(41, ReplayAt(40), false);
         },
         ""},
    };
    for (const Placement& c : cases) {
        std::ostringstream out;
        SessionRecorder recorder(&out, 0, cStart);
        recorder.SetDigest([] { return std::string("d"); });
        c.mPlay(recorder);
        EXPECT_EQ(out.str(), c.mScript) << c.mName;
        EXPECT_EQ(recorder.Text(), c.mScript) << c.mName << ": the copy kept";
    }
}

TEST(SessionRecorderTest, ClockMovesBringTheReplayToTheMomentRead) {
    // The session's clock ran ahead of the replay's by these, when the game read it during tick
    // 50 (after that tick's frame) or just before tick 90.
    const std::int64_t cNanoseconds[] = {
        1, -1, 15, -15, 16'666'667, -16'666'666, 123'456'789, 3'600'123'456'789, -86'400'000'000'001};
    for (const std::int64_t ahead : cNanoseconds) {
        for (const bool inTick : {true, false}) {
            const std::int64_t tick = inTick ? 50 : 90;
            // A read during tick 50 comes after 50 frames, a read just before tick 90 after only
            // 89.
            const WallClock::TimePoint read = ReplayAt(inTick ? tick : tick - 1) + std::chrono::nanoseconds(ahead);
            std::ostringstream out;
            SessionRecorder recorder(&out, 0, cStart);
            recorder.ClockRead(tick, read, inTick);
            // Played as a replay plays it: each frame, then each clock line, moves an injected clock.
            WallClock replay(cStart);
            std::istringstream lines(out.str());
            int moves = 0;
            for (std::string command, value; lines >> command >> value;) {
                if (command == "frames") {
                    for (int i = 0; i < std::atoi(value.c_str()); ++i) {
                        replay.Advance(SessionRecorder::cReplayFrameSeconds);
                    }
                } else {
                    ASSERT_EQ(command, "clock");
                    // The seconds pass through text here, so the line needs enough digits to land
                    // on the exact nanosecond, even for the offset of a day and one nanosecond.
                    replay.Advance(std::strtod(value.c_str(), nullptr));
                    ++moves;
                }
            }
            if (inTick) {
                // The clock line stands before the frame of the tick it belongs to, so the script
                // ends after 49 frames and the fiftieth is played here.
                replay.Advance(SessionRecorder::cReplayFrameSeconds); // the frame that plays the tick
            }
            EXPECT_EQ(replay.Now(), read) << ahead << " ns ahead, " << (inTick ? "in" : "before") << " the tick";
            EXPECT_EQ(moves, 1) << ahead << " ns ahead: " << out.str();
        }
    }
}

TEST(SessionRecorderTest, TheSessionSoFarEndsWhereItWasTakenAndTheRecordingGoesOn) {
    std::ostringstream out;
    SessionRecorder recorder(&out, 0, cStart);
    int digests = 0;
    // The digest counts its calls, so the d1 expected below shows that the copy's checkpoint made
    // the first one.
    recorder.SetDigest([&digests] { return "d" + std::to_string(++digests); });
    recorder.Raw("#replay seed=1");
    recorder.Input(3, InputEvent(InputEvent::Type::TouchDown, {1.0f, 2.0f}));
    std::string taken;
    // This only leaves a request; the callback runs in the next TickDone and is then forgotten.
    recorder.SnapshotAfterTick([&taken](const std::string& script) { taken = script; });
    recorder.TickDone(3);
    EXPECT_EQ(taken, "#replay seed=1\nframes 2\ndown 1 2\nframes 1\ncheckpoint 3 d1\n" +
                         std::string(SessionRecorder::cEndLine) + "\n");
    // Taken once; the recording itself has not played the third frame yet.
    taken.clear();
    recorder.TickDone(4);
    EXPECT_TRUE(taken.empty());
    recorder.Input(6, InputEvent(InputEvent::Type::TouchUp, {1.0f, 2.0f}));
    // The recording still stood at two frames, so tick 6 owes 5 - 2 = 3. Neither the copy's extra
    // frame nor its checkpoint may show up here.
    EXPECT_EQ(out.str(), "#replay seed=1\nframes 2\ndown 1 2\nframes 3\nup 1 2\n");
}
