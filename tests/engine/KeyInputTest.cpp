/*
 * Checks how key presses reach components, from script text and from the engine's input queue. A
 * probe records one bool per frame. The fixture runs a script through the runner and returns its
 * status, with stderr as the error text.
 */
#include "engine/Engine.h"
#include "engine/ScriptRunner.h"
#include "engine/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// Notes each frame whether the key P counts as down.
class KeyProbe : public Component {
public:
    std::vector<bool> mSeen;

protected:
    void OnFrame() override { mSeen.push_back(GetEngine().GetInput().GetKeyDown("P")); }
};

class KeyInputTest : public ::testing::Test {
protected:
    // Built in this order and destroyed in reverse, so the engine and the stream outlive the
    // runner given them.
    HeadlessPlatform mPlatform;
    Engine mEngine{mPlatform, Engine::Options{}};
    std::ostringstream mOut;
    ScriptRunner mRunner{mEngine, mOut};

    int Run(const std::string& script, std::string& errors) {
        std::istringstream in(script);
        testing::internal::CaptureStderr();
        const int status = mRunner.Run(in);
        errors = testing::internal::GetCapturedStderr();
        return status;
    }
};

TEST_F(KeyInputTest, AKeyIsDownForTheOneFrameAfterItWentDownWhateverItsCase) {
    KeyProbe& probe = mEngine.CreateObject("Probe").AddComponent<KeyProbe>();
    mEngine.Step();
    std::string errors;
    ASSERT_EQ(Run("key P\nframes 2\nkey p\nkey Space\n", errors), 0) << errors;
    // The first false is the Step above; then "key P" plays one frame (true), "frames 2" two
    // (false, false), "key p" one (true) and "key Space" one (false).
    EXPECT_EQ(probe.mSeen, (std::vector<bool>{false, true, false, false, true, false}));

    // A key that arrives from the platform between frames counts in the next frame too.
    mEngine.QueueInput(InputEvent::KeyDownOf("P"));
    mEngine.Step();
    EXPECT_TRUE(probe.mSeen.back());
    mEngine.Step();
    EXPECT_FALSE(probe.mSeen.back());
}

TEST_F(KeyInputTest, TheKeyCommandTakesOneShortPrintableName) {
    const int frame = mEngine.FrameCount();
    // No name, two names, 33 letters against the limit of 32, and an unprintable character.
    for (const std::string& line :
         {std::string("key"), std::string("key P Q"), "key " + std::string(33, 'A'), std::string("key \x01")}) {
        std::string errors;
        EXPECT_EQ(Run(line + "\n", errors), 2) << line;
        EXPECT_EQ(errors, "line 1: usage: key NAME (one word of at most 32 letters, e.g. P)\n") << line;
    }
    EXPECT_EQ(mEngine.FrameCount(), frame) << "a refused key runs no frame";
}

} // namespace
