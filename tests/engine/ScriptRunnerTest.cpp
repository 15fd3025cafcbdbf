#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

int RunScript(engine::ScriptRunner& runner, const std::string& text, std::string& errors) {
    std::istringstream in(text);
    testing::internal::CaptureStderr();
    const int status = runner.Run(in);
    errors = testing::internal::GetCapturedStderr();
    return status;
}

using ScriptRunnerTest = GameFixture;

TEST_F(ScriptRunnerTest, BadLinesStopTheRunWithTheirNumber) {
    Frames(1);
    const struct {
        const char* mScript;
        const char* mError;
    } cases[] = {
        {"frames 2\nfly away\n", "line 2: unknown command fly\n"},
        {"# comment\n\nframes x\n", "line 3: usage: frames N (N >= 0)\n"},
        {"tap 1\n", "line 1: usage: tap X Y\n"},
        {"drag-slot 0 99\n", "line 1: no slot 99 (the yard has 6)\n"},
        {"tap-dummy 0\n", "line 1: slot 0 has no running train's dummy\n"},
        {"press Nothing\n", "line 1: no visible interactable button named Nothing\n"},
    };
    for (const auto& c : cases) {
        std::string errors;
        EXPECT_EQ(RunScript(*mRunner, c.mScript, errors), 2) << c.mScript;
        EXPECT_EQ(errors, c.mError) << c.mScript;
    }
}

TEST_F(ScriptRunnerTest, QuitEndsTheRunAndTheClockMovesWithFramesAndJumps) {
    const auto start = Engine().Clock().Now();
    std::string errors;
    EXPECT_EQ(RunScript(*mRunner, "frames 60\nclock +474\nquit\nframes 5\n", errors), 0) << errors;
    EXPECT_EQ(Engine().FrameCount(), 60) << "nothing runs after quit";
    const double seconds = std::chrono::duration<double>(Engine().Clock().Now() - start).count();
    EXPECT_NEAR(seconds, 475.0, 1e-3);
}

TEST_F(ScriptRunnerTest, StateListsEverySlot) {
    Frames(1);
    const std::string state = StateLine();
    EXPECT_NE(state.find("\"scene\":\"SampleScene\""), std::string::npos);
    EXPECT_NE(state.find("\"slotCount\":6"), std::string::npos);
    EXPECT_NE(state.find("\"slots\":[{\"id\":1,\"level\":1,\"state\":\"BOX\""), std::string::npos) << state;
    EXPECT_NE(state.find(",null,null,null,null,null]"), std::string::npos) << state;
}

} // namespace
