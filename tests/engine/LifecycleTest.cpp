/*
 * Runs the engine frame by frame on a headless platform and checks which component hooks fire, in
 * what order and where objects end up. Recorders append their hooks to a journal owned by the
 * fixture; a test sets up objects, empties the journal with Take, calls Step and compares what was
 * added. Particle and label tests read the render list instead, with measurers of known letter
 * widths so that sizes can be worked out by hand. The last tests check the wall clock and the
 * random generator without an engine.
 */
#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleEmitter.h"
#include "engine/TriggerArea.h"
#include "engine/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// Writes every hook it receives into a shared journal, as "name.hook".
class Recorder : public Component {
public:
    // Holds the journal by reference, so the journal must outlive the component; the name is its
    // own copy.
    Recorder(std::vector<std::string>& journal, std::string name) : mJournal(journal), mName(std::move(name)) {}
    std::function<void()> mOnFrame;

protected:
    void OnActivate() override { Note("activate"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override {
        Note("frame");
        // An unset callback is skipped, since calling an empty std::function throws. The entry is
        // written before the callback runs, so whatever the callback causes appears after
        // "name.frame".
        if (mOnFrame) {
            mOnFrame();
        }
    }
    void OnTouchDown(Vec2) override { Note("down"); }
    void OnTouchUp(Vec2) override { Note("up"); }
    void OnTriggerEnter(TriggerArea& other) override { Note("enter:" + other.Object().Name()); }
    void OnTriggerLeave(TriggerArea& other) override { Note("leave:" + other.Object().Name()); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnAppPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnAppQuit() override { Note("quit"); }

private:
    void Note(const std::string& hook) { mJournal.push_back(mName + "." + hook); }
    std::vector<std::string>& mJournal;
    std::string mName;
};

// Members are destroyed in reverse order: first the engine, then the platform it was built on,
// then the journal. Reordering them would leave the engine's teardown with dead references.
class EngineTest : public ::testing::Test {
protected:
    // The journal outlives the engine: destroying the engine still sends OnDestroyed calls.
    std::vector<std::string> mJournal;
    HeadlessPlatform mPlatform;
    Engine mEngine{mPlatform, Engine::Options{}};

    // Outside a scene builder the object activates as soon as it is made, so "name.activate" is
    // already in the journal on return. Tests that don't care about it call Take before the step
    // they check.
    SceneObject& Recorded(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& object = mEngine.CreateObject(name, parent);
        object.AddComponent<Recorder>(mJournal, name);
        return object;
    }
    // Hands over the entries and leaves the journal empty, so the next comparison sees only newer
    // hooks.
    std::vector<std::string> Take() { return std::exchange(mJournal, {}); }
};

using Journal = std::vector<std::string>;

TEST_F(EngineTest, SceneActivatesEverythingBeforeAnyFirstFrameCall) {
    mEngine.RegisterScene("One", [this](Engine&) {
        Recorded("A");
        Recorded("B");
        EXPECT_TRUE(mJournal.empty()) << "activation waits until the whole scene exists";
    });
    mEngine.LoadScene("One");
    EXPECT_EQ(Take(), (Journal{"A.activate", "B.activate"}));
    mEngine.Step();
    // The first-frame calls of all objects come before the first OnFrame, so an OnFrame here can
    // rely on every object having had its OnFirstFrame.
    EXPECT_EQ(Take(), (Journal{"A.first", "B.first", "A.frame", "B.frame"}));
    mEngine.Step();
    EXPECT_EQ(Take(), (Journal{"A.frame", "B.frame"}));
}

TEST_F(EngineTest, ObjectsCreatedDuringAFrameStartOnTheNextFrame) {
    SceneObject& spawner = Recorded("Spawner");
    bool spawned = false;
    spawner.GetComponent<Recorder>()->mOnFrame = [&] {
        // Without the flag the spawner would make another child on every frame.
        if (!spawned) {
            spawned = true;
            Recorded("Child");
        }
    };
    Take();
    mEngine.Step();
    // The child is activated inside the spawner's callback, but its first-frame call and its frame
    // wait for the next step.
    EXPECT_EQ(Take(), (Journal{"Spawner.first", "Spawner.frame", "Child.activate"}));
    mEngine.Step();
    EXPECT_EQ(Take(), (Journal{"Child.first", "Spawner.frame", "Child.frame"})) << "first-frame calls come first";
}

TEST_F(EngineTest, DestroyedObjectsReadEmptyAtOnceAndGetNoMoreCalls) {
    SceneObject& victim = Recorded("Victim");
    SceneObject& child = Recorded("Child", &victim);
    Ref<SceneObject> ref(victim);
    // Points to a component one level down, to show that destroying a parent also empties
    // references into its children.
    Ref<Recorder> childComponent(child.GetComponent<Recorder>());
    // The callback holds references to locals of the test, so no frame may run after the test body
    // ends.
    Recorded("Killer").GetComponent<Recorder>()->mOnFrame = [&] {
        // The victim dies in the first step; in the second the reference is empty and must not be
        // dereferenced.
        if (ref) {
            mEngine.Destroy(*ref);
            EXPECT_FALSE(ref) << "a destroyed object reads as empty at once";
            EXPECT_FALSE(childComponent) << "and so do its children's components";
        }
    };
    mEngine.Step();
    // Drops the whole frame of the destruction, including the OnDestroyed entries. What follows
    // shows that neither Victim nor Child gets a call afterwards.
    Take();
    mEngine.Step();
    EXPECT_EQ(Take(), (Journal{"Killer.frame"}));
    EXPECT_EQ(mEngine.Objects().size(), 1u);
}

TEST_F(EngineTest, DestroyingInsideAHookSkipsTheRestOfThatObjectsCalls) {
    SceneObject& object = Recorded("Self");
    object.GetComponent<Recorder>()->mOnFrame = [&] { mEngine.Destroy(object); };
    object.AddComponent<Recorder>(mJournal, "Second");
    Take();
    mEngine.Step();
    // "Second.frame" is missing because the first component destroyed their shared object before
    // the second had its turn. Both still get OnDestroyed, in the order they were added.
    EXPECT_EQ(Take(), (Journal{"Self.first", "Second.first", "Self.frame", "Self.destroyed", "Second.destroyed"}));
}

TEST_F(EngineTest, TimedDestructionHappensAfterThatMuchFrameTime) {
    SceneObject& effect = Recorded("Effect");
    Ref<SceneObject> ref(effect);
    mEngine.Destroy(effect, 2.0f);
    // 119 frames are about 1.983 s, just short of the 2 s asked for, so the object must still be
    // there.
    for (int i = 0; i < 119; ++i) {
        mEngine.Step();
    }
    EXPECT_TRUE(ref);
    mEngine.Step();
    EXPECT_FALSE(ref) << "2 seconds are 120 frames of 1/60 s";
}

TEST_F(EngineTest, InactiveObjectsSkipFramesAndObjectsCreatedInsideThemActivateLater) {
    SceneObject& parent = Recorded("Parent");
    mEngine.Step();
    parent.SetActive(false);
    // The new object is active itself but sits under an inactive parent, so its activation is held
    // back.
    Recorded("Hidden", &parent);
    Take();
    mEngine.Step();
    EXPECT_TRUE(mJournal.empty());
    parent.SetActive(true);
    // Activation is sent from within SetActive, without waiting for a step. The parent has no
    // second "activate", because it had one when it was made.
    EXPECT_EQ(Take(), (Journal{"Hidden.activate"}));
    mEngine.Step();
    // There is no "Parent.first": that call is made once per component and was used up by the
    // first step.
    EXPECT_EQ(Take(), (Journal{"Hidden.first", "Parent.frame", "Hidden.frame"}));
}

TEST_F(EngineTest, TouchGoesToTheTopmostHitAreaAndItsUpToTheSameObject) {
    SceneObject& below = Recorded("Below");
    // Areas are centred on their object. The larger one reaches 100 units each way, the smaller
    // one 50.
    below.AddComponent<HitArea>().mSize = {200, 200};
    SceneObject& above = Recorded("Above");
    above.AddComponent<HitArea>().mSize = {100, 100};
    mEngine.Step();
    Take();
    mEngine.QueueInput({InputEvent::Type::TouchDown, {10, 10}});
    mEngine.QueueInput({InputEvent::Type::TouchMove, {500, 500}});
    // The finger lifts outside both areas, yet the up goes to Above, because Above took the down.
    mEngine.QueueInput({InputEvent::Type::TouchUp, {500, 500}});
    mEngine.Step();
    // Queued input is handed out before the frame calls of the same step.
    EXPECT_EQ(Take(), (Journal{"Above.down", "Above.up", "Below.frame", "Above.frame"}));
    // 90 lies outside Above's reach of 50 but inside Below's reach of 100, so the touch falls
    // through to the lower object.
    mEngine.QueueInput({InputEvent::Type::TouchDown, {90, 90}});
    mEngine.Step();
    EXPECT_EQ(Take(), (Journal{"Below.down", "Below.frame", "Above.frame"}));
}

TEST_F(EngineTest, TriggerAreasReportEnterOnceAndLeaveWhenApart) {
    SceneObject& mover = Recorded("Mover");
    mover.AddComponent<TriggerArea>().SetSize({50, 50});
    SceneObject& pad = Recorded("Pad");
    auto& padArea = pad.AddComponent<TriggerArea>();
    padArea.SetSize({50, 50});
    padArea.SetStatic(true);
    SceneObject& wall = Recorded("Wall");
    auto& wallArea = wall.AddComponent<TriggerArea>();
    wallArea.SetSize({50, 50});
    wallArea.SetStatic(true);
    // At x 300 the mover spans 275 to 325, while Pad and Wall both span -25 to 25, so the first
    // step brings no contact with the mover.
    mover.Transform().SetAnchoredPosition(Vec2{300, 0});
    mEngine.Step();
    Take();
    // The mover now spans -5 to 45 and overlaps both static areas at once.
    mover.Transform().SetAnchoredPosition(Vec2{20, 0});
    mEngine.Step();
    Journal contacts;
    for (const auto& entry : Take()) {
        // Leaves out the per-frame entries so that the contacts can be compared as an exact list.
        if (entry.find("frame") == std::string::npos) {
            contacts.push_back(entry);
        }
    }
    // Each contact is reported to both sides. Pad and Wall lie on the same spot, yet no pair of
    // theirs appears.
    EXPECT_EQ(contacts, (Journal{"Mover.enter:Pad", "Pad.enter:Mover", "Mover.enter:Wall", "Wall.enter:Mover"}))
        << "two static areas never meet each other";
    mEngine.Step();
    // The three entries are the frame calls of the three objects.
    EXPECT_EQ(Take().size(), 3u) << "staying inside sends nothing more";
    mover.Transform().SetAnchoredPosition(Vec2{300, 0});
    mEngine.Step();
    const Journal left = Take();
    // The journal also holds frame entries here, so single entries are looked up, one from each
    // contact and from opposite sides.
    EXPECT_NE(std::find(left.begin(), left.end(), "Mover.leave:Pad"), left.end());
    EXPECT_NE(std::find(left.begin(), left.end(), "Wall.leave:Mover"), left.end());
}

TEST_F(EngineTest, SceneLoadKeepsPersistentObjectsAndTheFrameCounter) {
    mEngine.RegisterScene("First", [this](Engine&) {
        Recorded("Keeper").MarkPersistent();
        Recorded("Local");
    });
    mEngine.RegisterScene("Second", [this](Engine&) { Recorded("New"); });
    mEngine.LoadScene("First");
    mEngine.Step();
    mEngine.Step();
    // Kept to compare after the load: a persistent object must be the same instance, not one made
    // anew.
    SceneObject* keeper = mEngine.FindObject("Keeper");
    // The load is asked for in the middle of a frame, while the objects of the old scene are still
    // being called.
    Recorded("Loader").GetComponent<Recorder>()->mOnFrame = [this] { mEngine.LoadScene("Second"); };
    Take();
    mEngine.Step();
    const Journal journal = Take();
    EXPECT_EQ(journal.back(), "New.activate") << "the load waits for the end of the frame";
    EXPECT_EQ(mEngine.FindObject("Keeper"), keeper);
    EXPECT_EQ(mEngine.FindObject("Local"), nullptr);
    EXPECT_EQ(mEngine.SceneName(), "Second");
    // Two steps before the load and one that carried it out; loading does not reset the count.
    EXPECT_EQ(mEngine.FrameCount(), 3);
}

TEST_F(EngineTest, TemplatesAreNamedAfterTheirPathWithCloneAndMissingOnesGiveNull) {
    // The builder receives a root that already exists and only fills it. The root is named after
    // the last part of the path, "Thing", plus "(Clone)".
    mEngine.Templates().Register("Prefabs/Thing",
                                 [](SceneObject& root) { root.GetEngine().CreateObject("Part", &root); });
    SceneObject* thing = mEngine.Instantiate("Prefabs/Thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->Name(), "Thing(Clone)");
    EXPECT_NE(thing->Transform().Find("Part"), nullptr);
    std::vector<std::string> log;
    // SetSink returns the sink it replaces. That one is put back before the test ends, because the
    // new one writes to a local vector.
    auto previous = Log::SetSink([&](Log::eLevel, std::string_view line) { log.emplace_back(line); });
    EXPECT_EQ(mEngine.Instantiate("prefabs/Thing"), nullptr) << "paths are case-sensitive";
    Log::SetSink(previous);
    EXPECT_EQ(log, (std::vector<std::string>{"template not found: prefabs/Thing"}));
}

/// World positions of the particles a frame shows.
std::vector<Vec2> ParticlePositions(const RenderList& frame) {
    std::vector<Vec2> positions;
    for (const DrawItem& item : frame.items) {
        // Only quads count as particles, so a test using this must not have other quads in its
        // scene.
        if (item.kind == DrawItem::Kind::Quad) {
            positions.push_back(item.quad.center);
        }
    }
    return positions;
}

/// Remembers where its object was when it was activated.
class PlaceProbe : public Component {
public:
    // A start value that no test expects, so a probe that was never activated can't pass by
    // chance.
    Vec3 mActivatedAt{-1.0f, -1.0f, -1.0f};

protected:
    void OnActivate() override { mActivatedAt = Transform().WorldPosition(); }
};

TEST_F(EngineTest, ABurstEmitterMovedBeforeItsFirstFrameBurstsWhereItWasMoved) {
    // A one-shot burst that plays on activation, on a child of the template's root, with motionless
    // particles so that their position is exactly where they were born.
    mEngine.Templates().Register("prefabs/Burst", [](SceneObject& root) {
        // Far from every place expected below, so a burst released too early, before the caller's
        // move, would show up at y -800.
        root.Transform().SetAnchoredPosition(Vec2{0.0f, -800.0f});
        auto& burst = root.GetEngine().CreateObject("Sparks", &root).AddComponent<ParticleEmitter>();
        burst.mRate = 0.0f;
        burst.mBurst = 5;
        burst.mSpeedMin = 0.0f;
        burst.mSpeedMax = 0.0f;
        burst.mStartColor = Color::White();
        burst.mPlayOnActivate = true;
    });
    SceneObject& layer = mEngine.CreateObject("Layer");
    layer.Transform().SetAnchoredPosition(Vec2{100.0f, 0.0f});

    // Made, then moved by the caller in the same frame, as game code does.
    SceneObject* moved = mEngine.Instantiate("prefabs/Burst", &layer);
    ASSERT_NE(moved, nullptr);
    // The layer stands at (100, 0), so the world position becomes (100 - 300, 0 + 400) = (-200,
    // 400).
    moved->Transform().SetAnchoredPosition(Vec2{-300.0f, 400.0f});
    mEngine.Step();
    std::vector<Vec2> seen = ParticlePositions(mEngine.BuildRenderList());
    ASSERT_EQ(seen.size(), 5u);
    for (Vec2 p : seen) {
        EXPECT_NEAR(p.x, -200.0f, 1e-3f);
        EXPECT_NEAR(p.y, 400.0f, 1e-3f) << "not at the template's own place (y -800)";
    }
    // Takes the first burst away; otherwise its five particles would be counted with those of the
    // next one.
    mEngine.Destroy(*moved);

    // Made at its place: activation already sees it there.
    mEngine.Templates().Register("prefabs/Probe", [](SceneObject& root) { root.AddComponent<PlaceProbe>(); });
    // With a place given, the root is positioned before activation. The probe therefore reads 100
    // + 50 = 150 and 60, not the layer's own (100, 0).
    SceneObject* placed = mEngine.Instantiate("prefabs/Probe", &layer, Vec2{50.0f, 60.0f});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Transform().Parent(), &layer.Transform());
    const Vec3 at = placed->GetComponent<PlaceProbe>()->mActivatedAt;
    EXPECT_NEAR(at.x, 150.0f, 1e-3f);
    EXPECT_NEAR(at.y, 60.0f, 1e-3f);
    // Without a parent the place given is the world position itself.
    SceneObject* burst = mEngine.Instantiate("prefabs/Burst", nullptr, Vec2{10.0f, 20.0f});
    ASSERT_NE(burst, nullptr);
    mEngine.Step();
    seen = ParticlePositions(mEngine.BuildRenderList());
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_NEAR(seen[0].x, 10.0f, 1e-3f);
    EXPECT_NEAR(seen[0].y, 20.0f, 1e-3f);

    // A burst is released once: playing again later is what bursts again.
    mEngine.Step();
    // A second release would make it 10, and the steady rate is 0, so five means nothing was
    // added.
    EXPECT_EQ(ParticlePositions(mEngine.BuildRenderList()).size(), 5u);
}

TEST_F(EngineTest, ALocalEmittersParticlesGoWhereItsObjectGoesAScreenEmittersStayBehind) {
    // Two emitters side by side on one panel, each with one particle flying right at 60 units a
    // second; one keeps its particles on the screen, the other in its own space.
    SceneObject& panel = mEngine.CreateObject("Panel");
    panel.Transform().SetAnchoredPosition(Vec2{100.0f, 50.0f});
    // Builds one emitter at panel (100, 50) plus node (10, 0), which is (110, 50) in the world.
    // Start and end size are equal, so a later change of size can only come from the panel's
    // scale.
    auto emitter = [&](const std::string& name, bool local) -> ParticleEmitter& {
        SceneObject& node = mEngine.CreateObject(name, &panel);
        node.Transform().SetAnchoredPosition(Vec2{10.0f, 0.0f});
        auto& sparks = node.AddComponent<ParticleEmitter>();
        sparks.mRate = 0.0f;
        sparks.mBurst = 1;
        sparks.mSpeedMin = sparks.mSpeedMax = 60.0f;
        sparks.mDirection = 0.0f;
        sparks.mSpread = 0.0f;
        sparks.mStartSize = sparks.mEndSize = 10.0f;
        sparks.mLifetime = 10.0f;
        sparks.mLocalSpace = local;
        sparks.Play();
        return sparks;
    };
    // The order matters: the checks below take item 0 as the screen emitter's particle and item 1
    // as the local one.
    emitter("Screen", false);
    emitter("Local", true);
    mEngine.Step(); // one frame: each particle is 1 unit right of its emitter
    const RenderList before = mEngine.BuildRenderList();
    std::vector<Vec2> seen = ParticlePositions(before);
    ASSERT_EQ(seen.size(), 2u);
    for (Vec2 p : seen) {
        EXPECT_NEAR(p.x, 111.0f, 1e-3f);
        EXPECT_NEAR(p.y, 50.0f, 1e-3f);
    }

    // The panel moves, turns a quarter and doubles: the local particle goes along, the other stays.
    panel.Transform().SetLocal(Vec3{-200.0f, 0.0f, 0.0f}, 90.0f, Vec3{2.0f, 2.0f, 1.0f});
    // No step in between, so the particles have not flown on and every difference comes from the
    // panel.
    const RenderList frame = mEngine.BuildRenderList();
    seen = ParticlePositions(frame);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].x, 111.0f, 1e-3f);
    EXPECT_NEAR(seen[0].y, 50.0f, 1e-3f);
    // In the panel's space the particle is at (11, 0). Doubled that is (22, 0), turned by 90
    // degrees (0, 22), and moved by the panel (-200, 22).
    EXPECT_NEAR(seen[1].x, -200.0f, 1e-3f);
    EXPECT_NEAR(seen[1].y, 22.0f, 1e-3f) << "the emitter at (-200, 20), its particle 2 units further up";
    EXPECT_NEAR(frame.items[1].quad.size.x, 20.0f, 1e-3f);
    EXPECT_NEAR(frame.items[1].quad.rotation, before.items[1].quad.rotation + 90.0f, 1e-3f);
    EXPECT_EQ(frame.items[0].quad.rotation, before.items[0].quad.rotation);
}

/// A measurer with a simple typeface: every character is 0.6 em wide and a line is 1 em tall.
class CountingMeasurer : public TextMeasurer {
public:
    // Counts the measurements, so a test can tell a remembered size from one worked out again.
    int mCalls = 0;
    std::optional<Vec2> Measure(const DrawText& text) override {
        ++mCalls;
        const float size = text.fontSize * text.scale;
        // For example, 10 characters at size 40 and scale 1 give 0.6 x 40 x 10 = 240 wide and 40
        // tall.
        return Vec2{0.6f * size * static_cast<float>(text.text.size()), size};
    }
};

// Owns the measurer it hands out by pointer, so the platform must be declared before the engine
// that uses it.
class MeasuringPlatform : public HeadlessPlatform {
public:
    CountingMeasurer mMeasurer;
    TextMeasurer* GetTextMeasurer() override { return &mMeasurer; }
};

TEST(LabelTest, ShrinkToFitDrawsALongTextAtTheLargestSizeThatFitsAndMeasuresItOnce) {
    MeasuringPlatform platform;
    Engine engine(platform, Engine::Options{});
    SceneObject& object = engine.CreateObject("Caption");
    object.Transform().SetSize({200.0f, 50.0f});
    Label& label = object.AddComponent<Label>();
    label.mText = "ABCDEFGHIJ"; // 10 characters: 240 wide at 40
    label.mFontSize = 40.0f;
    label.mColor = Color::White();
    // Reads the size from the render list, as drawn. If nothing is drawn it returns -1, which
    // fails the comparison instead of reading past an empty list.
    auto drawnSize = [&] {
        const RenderList frame = engine.BuildRenderList();
        return frame.items.empty() ? -1.0f : frame.items[0].text.fontSize;
    };
    EXPECT_FLOAT_EQ(drawnSize(), 40.0f) << "without the flag the size is the size";
    EXPECT_EQ(platform.mMeasurer.mCalls, 0);

    label.mShrinkToFit = true;
    // At 33 the text is 0.6 x 33 x 10 = 198 wide; at 34 it would be 204, wider than the box.
    EXPECT_FLOAT_EQ(drawnSize(), 33.0f) << "33 is the largest whole size at which 10 characters fit 200";
    const int calls = platform.mMeasurer.mCalls;
    for (int frame = 0; frame < 10; ++frame) {
        engine.Step();
        EXPECT_FLOAT_EQ(drawnSize(), 33.0f);
    }
    EXPECT_EQ(platform.mMeasurer.mCalls, calls) << "an unchanged label is not measured again";

    // All cases reuse one label, so they also check that a changed text or box replaces the
    // remembered size.
    const struct {
        const char* mText;
        Vec2 mBox;
        float mExpected;
    } cases[] = {
        {"ABCDE", {200.0f, 50.0f}, 40.0f},      // fits: the size given
        {"ABCDEFGHIJ", {400.0f, 50.0f}, 40.0f}, // a wider box
        {"ABCDEFGHIJ", {400.0f, 30.0f}, 30.0f}, // too tall
        {"ABCDEFGHIJ", {60.0f, 50.0f}, 10.0f},  // 0.6 x 10 x 10 = 60
        {"ABCDEFGHIJ", {0.0f, 50.0f}, 40.0f},   // no box to fit: left as it is
    };
    for (const auto& c : cases) {
        label.mText = c.mText;
        object.Transform().SetSize(c.mBox);
        EXPECT_FLOAT_EQ(label.DrawnFontSize(), c.mExpected) << c.mText << " in " << c.mBox.x << " x " << c.mBox.y;
    }
}

TEST(LabelTest, AWrappingLabelBreaksToItsWidthAndShrinksUntilItsLinesFitItsHeight) {
    // Every character 0.6 em wide, every line 1 em tall.
    class LineMeasurer : public TextMeasurer {
    public:
        std::optional<Vec2> Measure(const DrawText& text) override {
            const float size = text.fontSize * text.scale;
            std::size_t widest = 0;
            std::size_t lines = 0;
            std::istringstream in(text.text);
            // A line is counted after it has been read, so an empty text gives zero lines; the
            // result below still makes it one line tall.
            for (std::string line; std::getline(in, line); ++lines) {
                widest = std::max(widest, line.size());
            }
            return Vec2{0.6f * size * static_cast<float>(widest),
                        size * static_cast<float>(std::max<std::size_t>(lines, 1))};
        }
    };
    class LinePlatform : public HeadlessPlatform {
    public:
        LineMeasurer mMeasurer;
        TextMeasurer* GetTextMeasurer() override { return &mMeasurer; }
    };
    LinePlatform platform;
    Engine engine(platform, Engine::Options{});
    SceneObject& object = engine.CreateObject("Words");
    object.Transform().SetSize({200.0f, 100.0f});
    Label& label = object.AddComponent<Label>();
    label.mText = "aaaa bbbb cccc dddd eeee";
    label.mFontSize = 40.0f;
    label.mColor = Color::White();
    label.mWrap = true;
    // At 40 a letter is 24 wide: no two words fit 200 together.
    EXPECT_EQ(label.DrawnText(), "aaaa\nbbbb\ncccc\ndddd\neeee");
    EXPECT_FLOAT_EQ(label.DrawnFontSize(), 40.0f) << "only shrink-to-fit changes the size";
    label.mShrinkToFit = true;
    // At 33 three lines of two words fit 200 x 100 (99 tall); at 34 they are 102 tall.
    EXPECT_FLOAT_EQ(label.DrawnFontSize(), 33.0f);
    // The breaks follow the shrunk size: at 33 two words take 9 x 19.8 = 178.2 of the 200, and the
    // fifth word is left alone.
    EXPECT_EQ(label.DrawnText(), "aaaa bbbb\ncccc dddd\neeee");
    const RenderList frame = engine.BuildRenderList();
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_EQ(frame.items[0].text.text, "aaaa bbbb\ncccc dddd\neeee") << "the frame draws the lines";
    EXPECT_EQ(label.mText, "aaaa bbbb cccc dddd eeee") << "the text itself stays as it was set";

    // Lines set by hand that fit once shrunk a little (to 37, 92 %) stay as they are.
    label.mText = "aaaa bbbb\ncccc";
    // At 37 the longer line is 9 x 0.6 x 37 = 199.8 wide; at 38 it would be 205.2. Height sets no
    // limit here, as two lines are 74 tall.
    EXPECT_FLOAT_EQ(label.DrawnFontSize(), 37.0f);
    EXPECT_EQ(label.DrawnText(), "aaaa bbbb\ncccc");
}

TEST(LabelTest, APlatformThatCannotMeasureDrawsLabelsAtTheirSize) {
    class Unmeasured : public HeadlessPlatform {
    public:
        TextMeasurer* GetTextMeasurer() override { return nullptr; }
    } platform;
    Engine engine(platform, Engine::Options{});
    SceneObject& object = engine.CreateObject("Caption");
    object.Transform().SetSize({10.0f, 10.0f});
    Label& label = object.AddComponent<Label>();
    label.mText = "ABCDEFGHIJ";
    label.mShrinkToFit = true;
    // 40 is the label's default size, as none is set here. The text is far too big for a 10 x 10
    // box, but without a measurer shrinking is left out.
    EXPECT_FLOAT_EQ(label.DrawnFontSize(), 40.0f);
}

TEST_F(EngineTest, RoutinesWaitFramesAndSecondsAndStopWithTheirComponent) {
    SceneObject& object = Recorded("Owner");
    std::vector<int> marks;
    // The coroutine reaches its captures through this lambda object, so the lambda must stay alive
    // until the routine has finished or been stopped.
    auto routine = [&]() -> Routine {
        marks.push_back(mEngine.FrameCount());
        co_await WaitFrames{2};
        marks.push_back(mEngine.FrameCount());
        co_await WaitSeconds{0.5f};
        marks.push_back(mEngine.FrameCount());
    };
    object.GetComponent<Recorder>()->StartRoutine(routine());
    for (int i = 0; i < 40; ++i) {
        mEngine.Step();
    }
    // The body starts in the first step, resumes 2 frames later at 3, and then 0.5 s, or 30
    // frames, later at 33.
    EXPECT_EQ(marks, (std::vector<int>{1, 3, 33}));

    marks.clear();
    object.GetComponent<Recorder>()->StartRoutine(routine());
    mEngine.Step();
    mEngine.Destroy(object);
    // Two more steps would be enough to end the two-frame wait, so a routine that was still
    // running would leave a second mark.
    mEngine.Step();
    mEngine.Step();
    EXPECT_EQ(marks.size(), 1u);
}

TEST_F(EngineTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    Recorded("Broken").GetComponent<Recorder>()->mOnFrame = [] { throw std::runtime_error("table row missing"); };
    Recorded("Fine");
    std::vector<std::string> errors;
    auto previous = Log::SetSink([&](Log::eLevel level, std::string_view line) {
        if (level == Log::eLevel::ERROR) {
            errors.emplace_back(line);
        }
    });
    Take();
    mEngine.Step();
    Log::SetSink(previous);
    // Broken is created first and throws first, so this entry shows that its exception did not
    // stop the objects after it.
    EXPECT_EQ(Take().back(), "Fine.frame");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("table row missing"), std::string::npos);
}

TEST_F(EngineTest, PauseReturnAndQuitReachEveryActiveComponent) {
    Recorded("A");
    Take();
    // Deliver acts at once, without a step, unlike QueueInput.
    mEngine.Deliver({InputEvent::Type::Pause, {}});
    mEngine.Deliver({InputEvent::Type::Resume, {}});
    mEngine.Deliver({InputEvent::Type::Quit, {}});
    EXPECT_EQ(Take(), (Journal{"A.pause", "A.resume", "A.quit"}));
    EXPECT_TRUE(mEngine.QuitRequested());
}

TEST(WallClockTest, ReadsLocalIsoTimesAndRejectsOthers) {
    const auto start = WallClock::ParseLocal("2026-12-23T09:30:00");
    ASSERT_TRUE(start);
    EXPECT_EQ(WallClock::FormatLocal(*start), "2026-12-23T09:30:00.000");
    // A space may stand in for the T when reading; writing always uses the T and three digits of
    // fraction.
    EXPECT_EQ(WallClock::FormatLocal(*WallClock::ParseLocal("2026-12-23 09:30:00.250")), "2026-12-23T09:30:00.250");
    for (const char* bad : {"", "2026-12-23", "yesterday", "2026-13-01T00:00:00", "2026-12-23T09:30:00Z"}) {
        EXPECT_FALSE(WallClock::ParseLocal(bad)) << bad;
    }
    WallClock clock(*start);
    // 474 s are 7 minutes and 54 seconds.
    clock.Advance(474.0);
    EXPECT_EQ(WallClock::FormatLocal(clock.Now()), "2026-12-23T09:37:54.000");
}

TEST(WallClockTest, RefusesImpossibleFieldsInsteadOfMovingThemOn) {
    // The accepted rows sit on the edges: leap days, the last moment of a year and both ends of
    // the year range. 2000 is a leap year because 400 divides it; 2100 is not, so its 29 February
    // is refused.
    const struct {
        const char* mText;
        const char* mWhy; ///< empty: a real moment
    } cases[] = {
        {"2028-02-29T12:00:00", ""},
        {"2000-02-29T00:00:00", ""},
        {"2026-12-31T23:59:59.999999999", ""},
        {"1900-01-01T00:00:00", ""},
        {"2200-12-31T23:59:59", ""},
        {"2026-02-29T12:00:00", "no day 29 in February 2026"},
        {"2100-02-29T12:00:00", "no day 29 in February 2100"},
        {"2026-02-31T09:00:00", "no day 31 in February 2026"},
        {"2026-04-31T09:00:00", "no day 31 in April 2026"},
        {"2026-01-00T09:00:00", "no day 0 in January 2026"},
        {"2026-13-01T09:00:00", "no month 13"},
        {"2026-00-01T09:00:00", "no month 0"},
        {"2026-01-05T24:00:00", "hours run 0-23, minutes and seconds 0-59"},
        {"2026-01-05T09:60:00", "hours run 0-23, minutes and seconds 0-59"},
        {"2026-01-05T09:00:60", "hours run 0-23, minutes and seconds 0-59"},
        {"2026-01-05T-1:00:00", "not a local ISO 8601 time (YYYY-MM-DDThh:mm:ss)"},
        {"2026-+1-05T09:00:00", "not a local ISO 8601 time (YYYY-MM-DDThh:mm:ss)"},
        {"2026-1-05T09:00:00", "not a local ISO 8601 time (YYYY-MM-DDThh:mm:ss)"},
        {" 2026-01-05T09:00:00", "not a local ISO 8601 time (YYYY-MM-DDThh:mm:ss)"},
        {"2026-01-05T09:00:00 ", "only a fraction of one to nine digits (.250) may follow the seconds"},
        {"2026-01-05T09:00:00.", "only a fraction of one to nine digits (.250) may follow the seconds"},
        {"2026-01-05T09:00:00.1234567890", "only a fraction of one to nine digits (.250) may follow the seconds"},
        {"2026-01-05T09:00:00.5x", "only a fraction of one to nine digits (.250) may follow the seconds"},
        {"0000-01-01T00:00:00", "the year must lie within 1900..2200"},
        {"9999-12-31T23:59:59", "the year must lie within 1900..2200"},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto time = WallClock::ParseLocal(c.mText, &why);
        if (*c.mWhy == '\0') {
            ASSERT_TRUE(time) << c.mText << ": " << why;
            // The first 19 characters run up to the seconds; the fraction is left out because it
            // is written with three digits whatever the input had.
            EXPECT_EQ(WallClock::FormatLocal(*time).substr(0, 19), std::string(c.mText).substr(0, 19)) << c.mText;
        } else {
            // The message is built only when the check fails, that is when there is a time to
            // dereference.
            EXPECT_FALSE(time) << c.mText << " read as " << WallClock::FormatLocal(*time);
            EXPECT_EQ(why, c.mWhy) << c.mText;
        }
    }
}

TEST(WallClockTest, RefusesTimesTheLocalClockSkips) {
    const char* previous = std::getenv("TZ");
    // Copied before TZ is changed, because setenv may invalidate the text getenv points to.
    // Afterwards the pointer only tells whether TZ was set at all.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    std::string why;
    const auto skipped = WallClock::ParseLocal("2026-03-29T02:30:00", &why); // clocks jump from 2:00 to 3:00
    const auto twice = WallClock::ParseLocal("2026-10-25T02:30:00");         // shown twice: either will do
    const auto summer = WallClock::ParseLocal("2026-07-01T12:00:00");
    // Put back before the checks, since a failing ASSERT leaves the function early. An unset TZ is
    // removed again, as an empty one is not the same.
    if (previous != nullptr) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
    EXPECT_FALSE(skipped);
    EXPECT_EQ(why, "the local clock skips this time (summer time begins)");
    EXPECT_TRUE(twice);
    ASSERT_TRUE(summer);
    // Berlin is two hours ahead of UTC in summer, so this also shows that the zone set above was
    // really used.
    EXPECT_EQ(std::chrono::system_clock::to_time_t(*summer), 1'782'900'000) << "10:00 UTC";
}

TEST(WallClockTest, JumpsThatAreNotFiniteOrLeaveTheRangeAreRefused) {
    const auto start = *WallClock::ParseLocal("2026-01-05T09:00:00");
    WallClock clock(start);
    // 1e10 s are about 317 years, which leads from 2026 to about 2343 or 1709, both outside 1900
    // to 2200.
    for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN(), 1e30, -1e30, 1e10, -1e10}) {
        EXPECT_FALSE(clock.Advance(bad)) << bad;
        // A refused jump leaves the clock untouched, so every value in the loop starts from the
        // same moment.
        EXPECT_EQ(clock.Now(), start) << bad;
    }
    EXPECT_TRUE(clock.Advance(-3600.0)) << "moving back works";
    EXPECT_EQ(WallClock::FormatLocal(clock.Now()), "2026-01-05T08:00:00.000");
    EXPECT_TRUE(WallClock::InRange(clock.Now()));
    EXPECT_FALSE(WallClock::InRange(std::chrono::system_clock::time_point::max()));
}

TEST(RandomTest, TheSameSeedGivesTheSameDrawsWithinRange) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 1000; ++i) {
        // The upper bound is exclusive. Both generators must be drawn from equally often to stay
        // in step.
        const int x = a.Range(0, 100);
        EXPECT_EQ(x, b.Range(0, 100));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 100);
    }
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

} // namespace
