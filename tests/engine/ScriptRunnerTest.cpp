/*
 * Feeds script text to the engine's ScriptRunner and checks three things: the returned status, the
 * exact text on stderr, and what the run did to the frame count, clock and scene. RunScript turns
 * a string into a stream and captures stderr; ExpectRefused puts a table of bad scripts through
 * it. Within one test the scripts share the fixture's engine, so frames and clock jumps carry over
 * from one script to the next, and many checks compare with a value read beforehand.
 */
#include "engine/Button.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

namespace {

// Returns the runner's status: 0 when the script ran through or quit, 2 when a line was refused.
// The errors string is overwritten on each call, and it is filled on success too, so callers can
// print it when a check fails.
int RunScript(engine::ScriptRunner& runner, const std::string& text, std::string& errors) {
    std::istringstream in(text);
    testing::internal::CaptureStderr();
    const int status = runner.Run(in);
    errors = testing::internal::GetCapturedStderr();
    return status;
}

using ScriptRunnerTest = GameFixture;

// mError is the complete stderr text, final newline included, so an additional message fails the
// case as well.
struct BadLine {
    std::string mScript;
    std::string mError;
};

// Line numbers start again at 1 for each case because each gets its own Run, though the runner and
// engine are the same throughout.
void ExpectRefused(engine::ScriptRunner& runner, const std::vector<BadLine>& cases) {
    for (const auto& c : cases) {
        std::string errors;
        EXPECT_EQ(RunScript(runner, c.mScript, errors), 2) << c.mScript;
        EXPECT_EQ(errors, c.mError) << c.mScript;
    }
}

TEST_F(ScriptRunnerTest, BadLinesStopTheRunWithTheirNumber) {
    Frames(1);
    ExpectRefused(*mRunner, {
                                {"frames 2\nfly away\n", "line 2: unknown command fly\n"},
                                {"# comment\n\nframes x\n", "line 3: usage: frames N (0 <= N <= 5184000)\n"},
                                {"tap 1\n", "line 1: usage: tap X Y\n"},
                                {"drag-slot 0 99\n", "line 1: no slot 99 (the yard has 6)\n"},
                                {"tap-dummy 0\n", "line 1: slot 0 has no running train's dummy\n"},
                                {"press Nothing\n", "line 1: no visible interactable button named Nothing\n"},
                            });
}

TEST_F(ScriptRunnerTest, QueuedApplicationEventsWaitForTheNextFrame) {
    Frames(1);
    const std::string usage =
        "usage: queue key NAME | queue type TEXT | queue enter | queue background|foreground|quit\n";
    // Only application events can be queued, so an ordinary command such as frames, a nested queue
    // or a surplus word gets the same usage text.
    ExpectRefused(*mRunner, {
                                {"queue quit now\n", "line 1: " + usage},
                                {"queue queue quit\n", "line 1: " + usage},
                                {"queue frames 1\n", "line 1: " + usage},
                            });
    EXPECT_FALSE(Engine().QuitRequested()) << "a refused line queued nothing";
    std::string errors;
    const int frame = Engine().FrameCount();
    // Both events only wait here; the script ends with no frame played, which is why quitting is
    // not yet requested.
    ASSERT_EQ(RunScript(*mRunner, "queue background\nqueue quit\n", errors), 0) << errors;
    EXPECT_FALSE(Engine().QuitRequested()) << "not before the frame";
    EXPECT_EQ(Engine().FrameCount(), frame) << "queue plays no frame";
    // The quit takes effect within the first frame, so "frames 5" adds nothing and the script
    // still ends with status 0.
    ASSERT_EQ(RunScript(*mRunner, "frames 1\nframes 5\n", errors), 0) << errors;
    EXPECT_TRUE(Engine().QuitRequested());
    EXPECT_EQ(Engine().FrameCount(), frame + 1) << "the game ended in the frame that played the quit";
}

TEST_F(ScriptRunnerTest, AbsurdAmountsAndCoordinatesAreRefusedBeforeAnythingRuns) {
    Frames(1);
    // Taken before the refused lines, so a line that did part of its work before being refused
    // would show up in the comparisons below.
    const auto clock = Engine().Clock().Now();
    const int frame = Engine().FrameCount();
    const std::string coordinate = " is not a coordinate (a number from -10000 to 10000; the screen spans x -540..540, "
                                   "y -960..960)\n";
    // At 60 frames a simulated second, one day is 60 * 86400 = 5184000 frames.
    const std::string frames =
        "frames: at most 5184000 a command (one simulated day); repeat the command for a longer run\n";
    const std::string drag = "usage: drag X1 Y1 X2 Y2 [STEPS, 1 to 3600, default 10]\n";
    const std::string clockUsage = "usage: clock +SECONDS (a finite number; negative moves the clock back)\n";
    // Input that is no finite number gets the usage text, while a finite one beyond the limit gets
    // a message about the limit. So 1e400, too large for a double, is a usage error, but 1e30 is
    // over ten years. For frames, a count too long for a 64-bit integer is still reported as too
    // many, and a negative one as a usage error.
    ExpectRefused(*mRunner,
                  {
                      {"clock inf\n", "line 1: " + clockUsage},
                      {"clock +nan\n", "line 1: " + clockUsage},
                      {"clock -inf\n", "line 1: " + clockUsage},
                      {"clock 1e400\n", "line 1: " + clockUsage},
                      {"clock +-5\n", "line 1: " + clockUsage},
                      {"clock 1e30\n", "line 1: clock: at most 315576000 seconds (ten years) either way\n"},
                      {"clock -315576001\n", "line 1: clock: at most 315576000 seconds (ten years) either way\n"},
                      {"tap inf 0\n", "line 1: tap: inf" + coordinate},
                      {"down 0 nan\n", "line 1: down: nan" + coordinate},
                      {"move 1e30 0\n", "line 1: move: 1e30" + coordinate},
                      {"up 0 -10001\n", "line 1: up: -10001" + coordinate},
                      {"drag 0 0 0 1e30\n", "line 1: drag: 1e30" + coordinate},
                      {"frames 2147483647\n", "line 1: " + frames},
                      {"frames 5184001\n", "line 1: " + frames},
                      {"frames 99999999999999999999\n", "line 1: " + frames},
                      {"frames -1\n", "line 1: usage: frames N (0 <= N <= 5184000)\n"},
                      {"drag 0 0 10 10 2147483647\n", "line 1: " + drag},
                      {"drag 0 0 10 10 0\n", "line 1: " + drag},
                  });
    EXPECT_EQ(Engine().Clock().Now(), clock) << "no refused jump moved the clock";
    EXPECT_EQ(Engine().FrameCount(), frame) << "no refused line ran a frame";

    // The largest amounts that are allowed still work, and the clock can be moved back.
    std::string errors;
    // Each value sits on its limit or just inside it. The two clock jumps cancel out, so the clock
    // ends up near where it began.
    EXPECT_EQ(
        RunScript(*mRunner, "clock -315576000\nclock +315576000\ntap 10000 -10000\ndrag 0 0 9999.5 0 3600\n", errors),
        0)
        << errors;
    // The tap takes 2 frames and the drag one more than its 3600 steps; the clock jumps take none.
    EXPECT_EQ(Engine().FrameCount(), frame + 2 + 3601);
}

TEST_F(ScriptRunnerTest, TheWallClockCannotBeJumpedOutOfItsRange) {
    // 2026 plus 22 jumps of ten years is 2246; the 23rd would pass 2250 and wrap the clock soon after.
    std::string script;
    // More jumps than the range allows, so the run has to end by refusal and not by reaching the
    // end of the script.
    for (int i = 0; i < 30; ++i) {
        script += "clock +315576000\n";
    }
    std::string errors;
    EXPECT_EQ(RunScript(*mRunner, script, errors), 2);
    EXPECT_EQ(errors, "line 23: clock: the wall clock would leave the years 1800..2250\n");
    // The 22 accepted jumps stay in effect: refusing a line does not undo the lines before it.
    EXPECT_EQ(engine::WallClock::FormatLocal(Engine().Clock().Now()).substr(0, 4), "2246");
}

TEST_F(ScriptRunnerTest, ErrorLinesShowUnprintableBytesEscapedAndJapaneseAsItIs) {
    Frames(1);
    // Control bytes, invalid or cut-off UTF-8, and valid but invisible characters such as the text
    // direction override are escaped byte by byte; printable Japanese passes through. The second
    // script needs an explicit length because a plain literal would end at its NUL. The literal
    // before 31m is split because a hex escape would otherwise swallow the digits after it.
    ExpectRefused(*mRunner, {
                                {std::string("fr\x01mes 1\n"), "line 1: unknown command fr\\x01mes\n"},
                                {std::string("a\0b\n", 4), "line 1: unknown command a\\x00b\n"},
                                {"\x1b[2Jclear\n", "line 1: unknown command \\x1b[2Jclear\n"},
                                {"列車 1\n", "line 1: unknown command 列車\n"},
                                {"\xff\xfe\xe5\x88\n", "line 1: unknown command \\xff\\xfe\\xe5\\x88\n"},
                                {"\xc2\x9b"
                                 "31m\n",
                                 "line 1: unknown command \\xc2\\x9b31m\n"},
                                {"abc\xe2\x80\xaeq\n", "line 1: unknown command abc\\xe2\\x80\\xaeq\n"},
                                {"drag-slot 0 \x7f\n", "line 1: no slot \\x7f (the yard has 6)\n"},
                            });
}

TEST_F(ScriptRunnerTest, AByteOrderMarkIsSkippedOnTheFirstLineOnly) {
    std::string errors;
    // The literal is split after the mark because the f of frames is a hex digit and would join
    // the last escape.
    EXPECT_EQ(RunScript(*mRunner,
                        "\xEF\xBB\xBF"
                        "frames 3\n",
                        errors),
              0)
        << errors;
    // No frame was played beforehand in this test, so the count can be compared with 3 directly.
    EXPECT_EQ(Engine().FrameCount(), 3);
    EXPECT_EQ(RunScript(*mRunner,
                        "frames 1\n\xEF\xBB\xBF"
                        "frames 1\n",
                        errors),
              2);
    // On a later line the mark's bytes become part of the command name, which is then unknown.
    EXPECT_EQ(errors, "line 2: unknown command \\xef\\xbb\\xbfframes\n");
}

TEST_F(ScriptRunnerTest, ALineLongerThanTheCapStopsTheReadingThere) {
    // A few MiB of NUL bytes without a line break, as `< /dev/zero` gives: the reader must stop
    // at the cap rather than hold the whole stream.
    std::istringstream zeros(std::string(4 * 1024 * 1024, '\0'));
    testing::internal::CaptureStderr();
    // Calls Run directly, since the stream is needed afterwards to see how far it was read.
    EXPECT_EQ(mRunner->Run(zeros), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "line 1: longer than 65536 bytes\n");
    // One byte past the cap may be read, as that is what shows the line to be too long. On a
    // failed stream tellg gives -1, which the cast turns into a huge number, so that fails here
    // too.
    EXPECT_LE(static_cast<std::size_t>(zeros.tellg()), engine::ScriptRunner::cMaxLineBytes + 1)
        << "read no further than the cap";

    // A line of exactly the cap is fine (a comment here), and so is a last line without a break.
    std::string errors;
    // The # counts toward the length: 1 + 65535 = 65536 bytes. The line break does not, and the
    // one extra x further down makes 65537.
    const std::string longest = "#" + std::string(engine::ScriptRunner::cMaxLineBytes - 1, 'x');
    EXPECT_EQ(RunScript(*mRunner, longest + "\nframes 2", errors), 0) << errors;
    EXPECT_EQ(Engine().FrameCount(), 2);
    EXPECT_EQ(RunScript(*mRunner, "frames 1\n" + longest + "x\nframes 1\n", errors), 2);
    EXPECT_EQ(errors, "line 2: longer than 65536 bytes\n");
}

TEST_F(ScriptRunnerTest, QuitEndsTheRunAndTheClockMovesWithFramesAndJumps) {
    const auto start = Engine().Clock().Now();
    std::string errors;
    EXPECT_EQ(RunScript(*mRunner, "frames 60\nclock +474\nquit\nframes 5\n", errors), 0) << errors;
    EXPECT_EQ(Engine().FrameCount(), 60) << "nothing runs after quit";
    // 60 frames make one second, and the jump adds 474, giving 475; the tolerance absorbs rounding
    // in the frame steps.
    const double seconds = std::chrono::duration<double>(Engine().Clock().Now() - start).count();
    EXPECT_NEAR(seconds, 475.0, 1e-3);
}

TEST_F(ScriptRunnerTest, PressReachesOnlyWhatATapWouldReach) {
    Frames(1);
    // A merge with a special train asks first (the caution dialog); a reveal opens before it
    // asks, so the dialog comes up over the reveal and its veil covers the reveal's button.
    const std::int32_t special = TrainManager::cSpecialID;
    Yard().CreateTrain(special, 1, eTrainState::STOP);
    // Created at the special train's own level so that dragging slot 1 onto slot 2 is a merge.
    Yard().CreateTrain(Yard().GetTrainData(special)->mLevel, 2, eTrainState::STOP);
    Play("drag-slot 1 2");
    SceneManagers::Instance()->ReleaseTrain(3, 2);
    Play("frames 20");
    engine::SceneObject* reveal = Engine().FindObject("Scene_NewTrain(Clone)");
    engine::SceneObject* caution = Engine().FindObject("Scene_Caution(Clone)");
    ASSERT_NE(reveal, nullptr);
    ASSERT_NE(caution, nullptr);
    // These references turn false once their object is gone, so the later checks use them and not
    // the raw pointers, which would dangle by then.
    const engine::Ref<engine::SceneObject> revealShown(reveal);
    const engine::Ref<engine::SceneObject> dialogShown(caution);
    engine::SceneObject* close = Engine().FindObject("NewTrainClose");
    ASSERT_NE(close, nullptr);
    // Enabled and reachable are separate answers: the button itself would work, but a tap at its
    // place would land on the veil, which mCover names.
    const engine::Button::Reach reach = engine::Button::ReachOf(*close);
    EXPECT_TRUE(reach.mEnabled);
    EXPECT_FALSE(reach.mReachable);
    ASSERT_NE(reach.mCover, nullptr);
    EXPECT_EQ(reach.mCover->Name(), "Veil");

    std::string errors;
    EXPECT_EQ(RunScript(*mRunner, "press NewTrainClose\n", errors), 2);
    EXPECT_EQ(errors, "line 1: button NewTrainClose is covered by Canvas/WindowRoot/Scene_Caution(Clone)/Veil\n");
    EXPECT_TRUE(revealShown) << "the reveal stays open";
    EXPECT_TRUE(dialogShown) << "and nothing on top was tapped";

    // The dialog's own buttons are on top; once it is answered the reveal's button is reachable.
    Play("press CautionNo\nframes 5");
    EXPECT_FALSE(dialogShown);
    // Looks the button up again and expects it to be reachable with the veil gone, though nothing
    // was done to the button itself.
    EXPECT_TRUE(engine::Button::ReachOf(*Engine().FindObject("NewTrainClose")).mReachable);
    Play("press NewTrainClose");
    EXPECT_FALSE(revealShown) << "closed (the next reveal waiting in the queue may open)";
}

TEST_F(ScriptRunnerTest, StateListsEverySlot) {
    Frames(1);
    const std::string state = StateLine();
    EXPECT_NE(state.find("\"scene\":\"SampleScene\""), std::string::npos);
    EXPECT_NE(state.find("\"slotCount\":6"), std::string::npos);
    // A fresh yard has one boxed train in the first slot; with the five nulls checked next, that
    // accounts for all six slots.
    EXPECT_NE(state.find("\"slots\":[{\"id\":1,\"level\":1,\"state\":\"BOX\""), std::string::npos) << state;
    EXPECT_NE(state.find(",null,null,null,null,null]"), std::string::npos) << state;
}

} // namespace
