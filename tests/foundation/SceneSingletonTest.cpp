/*
 * Checks that a scene singleton keeps a single live component per type and that Instance() follows
 * it across scene loads. The first fixture drives a bare engine on the headless platform with two
 * scenes, one holding a manager and one empty, and gathers error lines through a log sink that
 * must be restored afterwards. The last test boots the title scene and follows its sound manager
 * into the game scene.
 */
#include "foundation/SceneSingleton.h"
#include "hud/SoundManager.h"
#include "support/GameFixture.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

namespace {

class TestManager : public SceneSingleton<TestManager> {};

/// Counts frames, to show that an object keeps its other components.
class FrameCounter : public engine::Component {
public:
    int mFrames = 0;

protected:
    void OnFrame() override { ++mFrames; }
};

class SceneSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        mPrevious = engine::Log::SetSink([this](engine::Log::eLevel level, std::string_view line) {
            if (level == engine::Log::eLevel::ERROR) {
                mErrors.emplace_back(line);
            }
        });
        mEngine.RegisterScene("A", [](engine::Engine& e) { e.CreateObject("Manager").AddComponent<TestManager>(); });
        mEngine.RegisterScene("Empty", [](engine::Engine&) {});
    }
    // Members are destroyed in reverse order, so mErrors is gone before mEngine. Restoring the
    // sink here keeps anything the engine logs while it is destroyed from reaching a dead vector.
    void TearDown() override { engine::Log::SetSink(mPrevious); }

    engine::HeadlessPlatform mPlatform;
    engine::Engine mEngine{mPlatform, engine::Engine::Options{}};
    std::vector<std::string> mErrors;
    engine::Log::Sink mPrevious;
};

TEST_F(SceneSingletonTest, ASecondManagerLosesOnlyItsManagerComponent) {
    mEngine.LoadScene("A");
    TestManager* first = TestManager::Instance();
    engine::SceneObject& second = mEngine.CreateObject("Second");
    FrameCounter& counter = second.AddComponent<FrameCounter>();
    // The duplicate is already gone when the next line looks for it, with no frame in between, so
    // the reference returned here must not be kept.
    second.AddComponent<TestManager>();
    EXPECT_EQ(second.GetComponent<TestManager>(), nullptr);
    EXPECT_EQ(TestManager::Instance(), first);
    mEngine.Step();
    EXPECT_EQ(counter.mFrames, 1) << "the object's other components keep working";
}

TEST_F(SceneSingletonTest, AfterASceneChangeInstanceFindsTheNewManagerOrReportsNone) {
    mEngine.LoadScene("A");
    TestManager* old = TestManager::Instance();
    ASSERT_NE(old, nullptr);
    mEngine.LoadScene("A");
    TestManager* fresh = TestManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Object().Name(), "Manager");
    EXPECT_TRUE(fresh->IsAlive());
    mEngine.LoadScene("Empty");
    EXPECT_EQ(TestManager::Instance(), nullptr);
    // The count covers the whole test, so both loads of A must stay silent and the lookup in the
    // empty scene logs one line.
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_NE(mErrors[0].find("TestManager"), std::string::npos);
}

using SoundManagerCarryOverTest = GameFixture;

TEST_F(SoundManagerCarryOverTest, TheGameSceneUsesTheSoundManagerOfTheTitle) {
    Boot("Title");
    SoundManager* fromTitle = SoundManager::Instance();
    ASSERT_NE(fromTitle, nullptr);
    Play("frames 2\npress StartButton\nframes 1");
    EXPECT_EQ(Engine().SceneName(), "SampleScene");
    EXPECT_EQ(SoundManager::Instance(), fromTitle);
    EXPECT_EQ(Engine().FindObjectsWithTag("Train").size(), 1u) << "the game scene started with its box";
}

} // namespace
