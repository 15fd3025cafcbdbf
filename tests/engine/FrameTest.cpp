// The frame's bookkeeping: the hooks visited, the cached active flag and world places, trigger
// rectangles kept between frames, and the bounded record of the headless audio.

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/TriggerArea.h"
#include "engine/headless/HeadlessPlatform.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"
#include "windows/Scene_RankUp.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using namespace engine;

namespace {

/// Counts the calls it gets of the three per-frame hooks it overrides.
class Counter : public Component {
public:
    int mFirst = 0;
    int mFrames = 0;
    int mAdvances = 0;

protected:
    void OnFirstFrame() override { ++mFirst; }
    void OnFrame() override { ++mFrames; }
    void Advance(float) override { ++mAdvances; }
};

/// Overrides nothing per frame.
class Plain : public Component {};

/// Overrides the per-frame hooks only through its base (and a hook that is not a per-frame one).
class InheritsHooks : public Counter {
protected:
    void OnActivate() override {}
};

/// Overrides nothing per frame: runs only through a routine.
class RoutineOnly : public Component {
public:
    int mTicks = 0;

protected:
    void OnActivate() override { StartRoutine(Count()); }

private:
    Routine Count() {
        for (int i = 0; i < 3; ++i) {
            ++mTicks;
            co_await WaitFrames{0};
        }
    }
};

/// Journals the contacts of its object's trigger area.
class Contacts : public Component {
public:
    std::vector<std::string> mSeen;

protected:
    void OnTriggerEnter(TriggerArea& other) override { mSeen.push_back("enter:" + other.Object().Name()); }
    void OnTriggerLeave(TriggerArea& other) override { mSeen.push_back("leave:" + other.Object().Name()); }
};

/// Writes every contact call its object gets into a shared log, as "Self.enter:Other".
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>& log) : mLog(&log) {}

protected:
    void OnTriggerEnter(TriggerArea& other) override {
        mLog->push_back(Object().Name() + ".enter:" + other.Object().Name());
    }
    void OnTriggerLeave(TriggerArea& other) override {
        mLog->push_back(Object().Name() + ".leave:" + other.Object().Name());
    }

private:
    std::vector<std::string>* mLog;
};

/// Writes its name into a shared log at each OnFrame, and runs what it is told to at its next one.
class FrameLog : public Component {
public:
    FrameLog(std::vector<std::string>& log, std::string name) : mLog(&log), mName(std::move(name)) {}
    std::function<void()> mNext;
    int mAdvances = 0;

protected:
    void OnFrame() override {
        mLog->push_back(mName);
        if (mNext) {
            std::exchange(mNext, nullptr)();
        }
    }
    void Advance(float) override { ++mAdvances; }

private:
    std::vector<std::string>* mLog;
    std::string mName;
};

class FrameTest : public ::testing::Test {
protected:
    /// Plays a frame and gives the names the FrameLogs wrote into `log` in it, one after another.
    std::string NamesInAFrame(std::vector<std::string>& log) {
        log.clear();
        mEngine.Step();
        std::string seen;
        for (const std::string& name : log) {
            seen += name;
        }
        return seen;
    }

    HeadlessPlatform mPlatform;
    Engine mEngine{mPlatform, Engine::Options{}};
};

} // namespace

// The hooks a type overrides are the ones visited, with nothing declared: a component that
// overrides none of them is on no visit and costs nothing a frame.
TEST_F(FrameTest, TheOverriddenHooksAreVisitedAndNoOthers) {
    Counter& counter = mEngine.CreateObject("Counter").AddComponent<Counter>();
    Plain& plain = mEngine.CreateObject("Plain").AddComponent<Plain>();
    RoutineOnly& routine = mEngine.CreateObject("Routine").AddComponent<RoutineOnly>();
    InheritsHooks& inherits = mEngine.CreateObject("Inherits").AddComponent<InheritsHooks>();
    const unsigned all = Component::cFirstFrameHook | Component::cFrameHook | Component::cAdvanceHook;
    EXPECT_EQ(counter.Hooks(), all);
    EXPECT_EQ(inherits.Hooks(), all) << "a base's overrides count";
    EXPECT_EQ(plain.Hooks(), 0u);
    EXPECT_EQ(routine.Hooks(), 0u);
    EXPECT_EQ(mEngine.Visits(counter), all) << "waiting for its first frame";
    for (int i = 0; i < 4; ++i) {
        mEngine.Step();
    }
    EXPECT_EQ(counter.mFirst, 1);
    EXPECT_EQ(counter.mFrames, 4);
    EXPECT_EQ(counter.mAdvances, 4);
    EXPECT_EQ(inherits.mFirst, 1);
    EXPECT_EQ(inherits.mFrames, 4);
    EXPECT_EQ(inherits.mAdvances, 4);
    EXPECT_EQ(routine.mTicks, 3) << "a routine runs without any per-frame hook";
    EXPECT_EQ(mEngine.Visits(counter), Component::cFrameHook | Component::cAdvanceHook);
    EXPECT_EQ(mEngine.Visits(plain), 0u);
    EXPECT_EQ(mEngine.Visits(routine), 0u);
    counter.PauseFrames();
    mEngine.Step();
    EXPECT_EQ(mEngine.Visits(counter), Component::cAdvanceHook);
    counter.Object().SetActive(false);
    mEngine.Step();
    EXPECT_EQ(mEngine.Visits(counter), 0u);
}

// A paused component gets no OnFrame, whoever paused it and when, keeps its other calls, and
// comes back in its place in the visit order. Within the visit, a pause or a resume counts
// from this frame for a component the visit has not reached yet, and from the next otherwise.
TEST_F(FrameTest, PausedFramesStopAndResumeInTheirPlace) {
    std::vector<std::string> log;
    FrameLog& a = mEngine.CreateObject("A").AddComponent<FrameLog>(log, "a");
    FrameLog& b = mEngine.CreateObject("B").AddComponent<FrameLog>(log, "b");
    FrameLog& c = mEngine.CreateObject("C").AddComponent<FrameLog>(log, "c");
    auto frame = [&] { return NamesInAFrame(log); };
    EXPECT_EQ(frame(), "abc");
    b.PauseFrames(); // outside the visit
    EXPECT_TRUE(b.FramesPaused());
    EXPECT_EQ(frame(), "ac");
    EXPECT_EQ(b.mAdvances, 2) << "only OnFrame pauses";
    b.PauseFrames();
    b.ResumeFrames();
    b.ResumeFrames();
    EXPECT_EQ(frame(), "abc") << "back once, in its place";

    // a pauses b, which the visit has not reached: b misses this frame.
    a.mNext = [&] { b.PauseFrames(); };
    EXPECT_EQ(frame(), "ac");
    // c resumes b, which the visit has passed: b is back from the next frame.
    c.mNext = [&] { b.ResumeFrames(); };
    EXPECT_EQ(frame(), "ac");
    EXPECT_EQ(frame(), "abc");
    // a resumes b before the visit reaches it: b runs this frame. A pause undone at once is none.
    b.PauseFrames();
    a.mNext = [&] {
        b.ResumeFrames();
        c.PauseFrames();
        c.ResumeFrames();
    };
    EXPECT_EQ(frame(), "abc");
    c.mNext = [&] { c.PauseFrames(); }; // in its own OnFrame
    EXPECT_EQ(frame(), "abc");
    EXPECT_EQ(frame(), "ab");
    EXPECT_EQ(frame(), "ab");
    c.ResumeFrames();
    mEngine.Destroy(b.Object());
    EXPECT_EQ(frame(), "ac");
}

// An object switched off, by itself or through a parent, gets no OnFrame or Advance, and its
// components come back in their places when it is switched on, by the same rule as a pause
// within the visit: from this frame for an object the visit has not reached, else the next.
TEST_F(FrameTest, ASwitchedOffObjectLeavesTheVisitsAndComesBackInItsPlace) {
    std::vector<std::string> log;
    FrameLog& a = mEngine.CreateObject("A").AddComponent<FrameLog>(log, "a");
    SceneObject& holder = mEngine.CreateObject("Holder");
    SceneObject& bObject = mEngine.CreateObject("B", &holder);
    FrameLog& b = bObject.AddComponent<FrameLog>(log, "b");
    FrameLog& c = mEngine.CreateObject("C").AddComponent<FrameLog>(log, "c");
    auto frame = [&] {
        const std::string names = NamesInAFrame(log);
        return names + "/" + std::to_string(b.mAdvances);
    };
    EXPECT_EQ(frame(), "abc/1");
    bObject.SetActive(false);
    EXPECT_EQ(frame(), "ac/1") << "no OnFrame and no Advance";
    bObject.SetActive(true);
    EXPECT_EQ(frame(), "abc/2");
    holder.SetActive(false);
    EXPECT_EQ(frame(), "ac/2") << "through its parent";
    EXPECT_EQ(frame(), "ac/2");
    holder.SetActive(true);
    EXPECT_EQ(frame(), "abc/3");

    a.mNext = [&] { bObject.SetActive(false); }; // not reached yet: off from this frame
    EXPECT_EQ(frame(), "ac/3");
    // c switches b on after the frame visit passed it; the advance visit comes later.
    c.mNext = [&] { bObject.SetActive(true); };
    EXPECT_EQ(frame(), "ac/4");
    EXPECT_EQ(frame(), "abc/5");
    bObject.SetActive(false);
    a.mNext = [&] {
        holder.SetActive(false);
        holder.SetActive(true);
        bObject.SetActive(true);
    };
    EXPECT_EQ(frame(), "abc/6") << "switched on before the visit reaches it";
    b.mNext = [&] { bObject.SetActive(false); }; // in its own OnFrame: its Advance comes no more
    EXPECT_EQ(frame(), "abc/6");
    EXPECT_EQ(frame(), "ac/6");
    bObject.SetActive(true);
    EXPECT_EQ(frame(), "abc/7");
}

// GetComponent answers with the first live component of the type however often it is asked,
// through destructions (freed at the frame's end) and later additions.
TEST_F(FrameTest, GetComponentGivesTheFirstLiveOneOfItsType) {
    SceneObject& object = mEngine.CreateObject("Object");
    Counter& first = object.AddComponent<Counter>();
    Counter& second = object.AddComponent<Counter>();
    Plain& plain = object.AddComponent<Plain>();
    EXPECT_EQ(object.GetComponent<Plain>(), &plain);
    EXPECT_EQ(object.GetComponent<Component>(), &first) << "a base type finds the first of all";
    EXPECT_EQ(object.GetComponent<Counter>(), &first);
    EXPECT_EQ(object.GetComponent<Counter>(), &first);
    mEngine.Destroy(first);
    EXPECT_EQ(object.GetComponent<Counter>(), &second) << "at once, while its memory is still there";
    mEngine.Step(); // frees it
    EXPECT_EQ(object.GetComponent<Counter>(), &second);
    Counter& third = object.AddComponent<Counter>();
    EXPECT_EQ(object.GetComponent<Counter>(), &second) << "an added one comes after";
    mEngine.Destroy(second);
    mEngine.Step();
    EXPECT_EQ(object.GetComponent<Counter>(), &third);
    EXPECT_EQ(object.GetComponent<Plain>(), &plain);
    mEngine.Destroy(object);
    EXPECT_EQ(object.GetComponent<Counter>(), nullptr) << "a destroyed object has none";
}

TEST_F(FrameTest, ActiveFlagFollowsSetActiveAndReparenting) {
    SceneObject& parent = mEngine.CreateObject("Parent");
    SceneObject& child = mEngine.CreateObject("Child", &parent);
    SceneObject& grandchild = mEngine.CreateObject("Grandchild", &child);
    Counter& counter = grandchild.AddComponent<Counter>();
    SceneObject& elsewhere = mEngine.CreateObject("Elsewhere");
    elsewhere.SetActive(false);

    parent.SetActive(false);
    EXPECT_FALSE(grandchild.IsActiveInHierarchy());
    mEngine.Step();
    EXPECT_EQ(counter.mFrames, 0);
    parent.SetActive(true);
    EXPECT_TRUE(grandchild.IsActiveInHierarchy());
    mEngine.Step();
    EXPECT_EQ(counter.mFrames, 1);

    child.Transform().SetParent(&elsewhere.Transform());
    EXPECT_FALSE(child.IsActiveInHierarchy()) << "moved under an inactive object";
    EXPECT_FALSE(grandchild.IsActiveInHierarchy());
    mEngine.Step();
    EXPECT_EQ(counter.mFrames, 1);
    child.Transform().SetParent(nullptr);
    EXPECT_TRUE(grandchild.IsActiveInHierarchy()) << "back at the top level";
    SceneObject& late = mEngine.CreateObject("Late", &elsewhere);
    EXPECT_FALSE(late.IsActiveInHierarchy()) << "created under an inactive object";
}

TEST_F(FrameTest, WorldPlacesFollowEveryChangeOfAParent) {
    SceneObject& root = mEngine.CreateObject("Root");
    SceneObject& middle = mEngine.CreateObject("Middle", &root);
    SceneObject& leaf = mEngine.CreateObject("Leaf", &middle);
    leaf.Transform().SetAnchoredPosition(Vec2{10.0f, 0.0f});
    EXPECT_FLOAT_EQ(leaf.Transform().WorldPosition().x, 10.0f);

    root.Transform().SetAnchoredPosition(Vec2{100.0f, 50.0f});
    EXPECT_FLOAT_EQ(leaf.Transform().WorldPosition().x, 110.0f);
    middle.Transform().SetLocalScale(2.0f);
    EXPECT_FLOAT_EQ(leaf.Transform().WorldPosition().x, 120.0f);
    EXPECT_FLOAT_EQ(leaf.Transform().WorldScale().x, 2.0f);
    root.Transform().SetLocalRotation(90.0f);
    const Vec3 turned = leaf.Transform().WorldPosition();
    EXPECT_NEAR(turned.x, 100.0f, 1e-3f);
    EXPECT_NEAR(turned.y, 70.0f, 1e-3f);
    EXPECT_FLOAT_EQ(leaf.Transform().WorldRotation(), 90.0f);

    // Moved elsewhere, keeping its place on screen, then its new parent moves.
    SceneObject& other = mEngine.CreateObject("Other");
    other.Transform().SetAnchoredPosition(Vec2{-50.0f, 0.0f});
    leaf.Transform().SetParent(&other.Transform());
    EXPECT_NEAR(leaf.Transform().WorldPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(leaf.Transform().WorldPosition().y, 70.0f, 1e-3f);
    other.Transform().SetAnchoredPosition(Vec2{-40.0f, 0.0f});
    EXPECT_NEAR(leaf.Transform().WorldPosition().x, 110.0f, 1e-3f);
    root.Transform().SetAnchoredPosition(Vec2{0.0f, 0.0f});
    EXPECT_NEAR(leaf.Transform().WorldPosition().x, 110.0f, 1e-3f) << "its old parent no longer counts";
}

TEST_F(FrameTest, TriggerRectanglesFollowMovesOfStaticAreasAndChangedSizes) {
    SceneObject& fixed = mEngine.CreateObject("Fixed");
    fixed.AddComponent<TriggerArea>().SetStatic(true);
    SceneObject& mover = mEngine.CreateObject("Mover");
    TriggerArea& area = mover.AddComponent<TriggerArea>();
    Contacts& seen = mover.AddComponent<Contacts>();
    mover.Transform().SetAnchoredPosition(Vec2{500.0f, 0.0f});
    mEngine.Step();
    EXPECT_TRUE(seen.mSeen.empty());

    // A static area is only never compared with other static ones: moved by code, it is seen.
    fixed.Transform().SetAnchoredPosition(Vec2{420.0f, 0.0f});
    mEngine.Step();
    EXPECT_EQ(seen.mSeen, (std::vector<std::string>{"enter:Fixed"}));
    area.SetSize({10.0f, 10.0f});
    mEngine.Step();
    EXPECT_EQ(seen.mSeen, (std::vector<std::string>{"enter:Fixed", "leave:Fixed"})) << "the smaller area is apart";
    area.SetOffset({-45.0f, 0.0f});
    mEngine.Step();
    EXPECT_EQ(seen.mSeen.back(), "enter:Fixed");
    mEngine.Destroy(fixed);
    mEngine.Step();
    mover.Transform().SetAnchoredPosition(Vec2{0.0f, 0.0f});
    mEngine.Step();
    EXPECT_EQ(seen.mSeen.size(), 3u) << "a destroyed area leaves no contact behind";
}

// A transform keeps the sine and cosine of its last turn: whatever turns came before, its
// rectangle must be the one worked out afresh for the turn it has.
TEST_F(FrameTest, ATurnedRectangleIsThatOfItsTurnWhateverCameBefore) {
    SceneObject& parent = mEngine.CreateObject("Parent");
    SceneObject& child = mEngine.CreateObject("Child", &parent);
    RectTransform& transform = child.Transform();
    transform.SetAnchoredPosition(Vec2{40.0f, -25.0f});
    parent.Transform().SetLocalScale(Vec3{1.5f, 0.5f, 1.0f});
    const Vec2 size{120.0f, 60.0f};
    const Vec2 offset{10.0f, -4.0f};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float turn :
         {30.0f, 30.0f, 0.0f, -0.0f, 90.0f, 30.0f, 45.0f, 180.0f, -30.0f, nan, 30.0f, 360.0f, 0.0f}) {
        transform.SetLocalRotation(turn);
        const Rect rect = transform.WorldRect(size, offset);
        const float r = turn * 3.14159265358979f / 180.0f;
        const float c = std::cos(r);
        const float s = std::sin(r);
        const Vec3 scale = transform.WorldScale();
        const Vec2 turned{offset.x * scale.x, offset.y * scale.y};
        const Vec2 center =
            transform.WorldPosition().xy() + Vec2{turned.x * c - turned.y * s, turned.x * s + turned.y * c};
        Vec2 extent{std::fabs(size.x * scale.x), std::fabs(size.y * scale.y)};
        if (turn != 0.0f && std::fmod(std::fabs(turn), 180.0f) > 0.01f) {
            extent = {extent.x * std::fabs(c) + extent.y * std::fabs(s),
                      extent.x * std::fabs(s) + extent.y * std::fabs(c)};
        }
        if (std::isnan(turn)) {
            EXPECT_TRUE(std::isnan(rect.center.x)) << "a turn that is no number places nothing";
            continue;
        }
        EXPECT_TRUE(SameBits(rect.center, center) && SameBits(rect.size, extent))
            << "turned " << turn << ": " << rect.center.x << "," << rect.center.y << " " << rect.size.x << "x"
            << rect.size.y;
    }
}

// The engine compares only the areas that moved or changed; whatever the changes, the calls
// must be those a comparison of every pair gives: leaves (between areas both still taking
// part) and then enters, each pair in id order, the lower id's object told first.
TEST_F(FrameTest, ContactsAreThoseOfComparingEveryPairThroughRandomChanges) {
    std::vector<std::string> log;
    std::mt19937 random(20261224);
    auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    SceneObject& group = mEngine.CreateObject("Group"); // moved and turned as a whole
    std::vector<SceneObject*> objects;
    int made = 0;
    auto make = [&] {
        const std::string name = "O" + std::to_string(made++);
        SceneObject& object = mEngine.CreateObject(name, chance(40) ? &group : nullptr);
        object.AddComponent<ContactLog>(log);
        object.Transform().SetSize({uniform(20, 120), uniform(20, 120)});
        object.Transform().SetAnchoredPosition(Vec2{uniform(-300, 300), uniform(-300, 300)});
        TriggerArea& area = object.AddComponent<TriggerArea>();
        area.SetStatic(chance(40));
        if (chance(20)) { // a second area on one object, never compared with the first
            TriggerArea& second = object.AddComponent<TriggerArea>();
            second.SetOffset({uniform(-40, 40), uniform(-40, 40)});
            second.SetSize({uniform(10, 80), uniform(10, 80)});
        }
        objects.push_back(&object);
    };
    for (int i = 0; i < 24; ++i) {
        make();
    }
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    std::vector<Pair> before;
    for (int frame = 0; frame < 600; ++frame) {
        for (int change = 0; change < 3; ++change) {
            const std::size_t which = std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(random);
            SceneObject& object = *objects[which];
            TriggerArea& area = *object.GetComponent<TriggerArea>();
            switch (std::uniform_int_distribution<int>(0, 16)(random)) {
            case 0:
            case 1:
            case 2:
            case 3:
                object.Transform().SetAnchoredPosition(Vec2{uniform(-300, 300), uniform(-300, 300)});
                break;
            case 14:
                if (chance(30)) {
                    group.SetActive(!group.IsActiveSelf());
                }
                break;
            case 15:
                object.Transform().SetParent(object.Transform().Parent() != nullptr ? nullptr : &group.Transform(),
                                             chance(50));
                break;
            case 16: { // an area removed from its object, which stays
                std::vector<TriggerArea*> areas;
                for (Component* component : object.Components()) {
                    if (auto* own = dynamic_cast<TriggerArea*>(component)) {
                        areas.push_back(own);
                    }
                }
                if (areas.size() > 1) {
                    mEngine.Destroy(*areas.back());
                }
                break;
            }
            case 12:
            case 13: { // a nudge, as a running train moves in a frame
                const Vec3 at = object.Transform().AnchoredPosition();
                object.Transform().SetAnchoredPosition(Vec2{at.x + uniform(-8, 8), at.y + uniform(-8, 8)});
                break;
            }
            case 4:
                area.SetSize(chance(50) ? Vec2{uniform(10, 150), uniform(10, 150)} : Vec2{});
                break;
            case 5:
                object.Transform().SetSize({uniform(20, 120), uniform(20, 120)});
                break;
            case 6:
                object.SetActive(!object.IsActiveSelf());
                break;
            case 7:
                area.SetStatic(!area.IsStatic());
                break;
            case 8:
                mEngine.Destroy(object);
                objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(which));
                make();
                break;
            case 9:
                group.Transform().SetAnchoredPosition(Vec2{uniform(-100, 100), uniform(-100, 100)});
                break;
            case 10:
                group.Transform().SetLocalRotation(chance(50) ? 0.0f : uniform(-180, 180));
                break;
            case 11:
                object.Transform().SetLocalScale(uniform(0.5f, 2.0f));
                break;
            }
        }
        mEngine.Step();

        std::map<std::uint64_t, TriggerArea*> live;
        for (SceneObject* object : objects) {
            if (!object->IsActiveInHierarchy()) {
                continue;
            }
            for (Component* component : object->Components()) {
                if (auto* area = dynamic_cast<TriggerArea*>(component); area != nullptr && area->Id() != 0) {
                    live[area->Id()] = area;
                }
            }
        }
        std::vector<Pair> now;
        for (auto a = live.begin(); a != live.end(); ++a) {
            for (auto b = std::next(a); b != live.end(); ++b) {
                if (&a->second->Object() != &b->second->Object() && !(a->second->IsStatic() && b->second->IsStatic()) &&
                    a->second->WorldRect().Overlaps(b->second->WorldRect())) {
                    now.emplace_back(a->first, b->first);
                }
            }
        }
        std::vector<std::string> expected;
        auto tell = [&](const Pair& pair, const char* what) {
            const std::string first = live.at(pair.first)->Object().Name();
            const std::string second = live.at(pair.second)->Object().Name();
            expected.push_back(first + "." + what + ":" + second);
            expected.push_back(second + "." + what + ":" + first);
        };
        for (const Pair& pair : before) {
            if (!std::binary_search(now.begin(), now.end(), pair) && live.contains(pair.first) &&
                live.contains(pair.second)) {
                tell(pair, "leave");
            }
        }
        for (const Pair& pair : now) {
            if (!std::binary_search(before.begin(), before.end(), pair)) {
                tell(pair, "enter");
            }
        }
        ASSERT_EQ(log, expected) << "frame " << frame;
        log.clear();
        before = std::move(now);
    }
}

// A place that is no number (a damaged value) overlaps nothing and leaves the other contacts be.
TEST_F(FrameTest, AnAreaWithoutANumberForAPlaceTouchesNothing) {
    auto area = [this](const char* name, Vec2 at) -> Contacts& {
        SceneObject& object = mEngine.CreateObject(name);
        object.AddComponent<TriggerArea>();
        object.Transform().SetAnchoredPosition(at);
        return object.AddComponent<Contacts>();
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Contacts& broken = area("Broken", {nan, nan});
    Contacts& a = area("A", {0.0f, 0.0f});
    Contacts& halfBroken = area("HalfBroken", {0.0f, nan});
    Contacts& b = area("B", {50.0f, 50.0f});
    for (int i = 0; i < 3; ++i) {
        mEngine.Step();
    }
    EXPECT_EQ(a.mSeen, (std::vector<std::string>{"enter:B"}));
    EXPECT_EQ(b.mSeen, (std::vector<std::string>{"enter:A"}));
    EXPECT_TRUE(broken.mSeen.empty());
    EXPECT_TRUE(halfBroken.mSeen.empty());
}

// An area of endless size (a damaged or absurd value) overlaps every other area, however far
// either of them goes, and a contact that stands is not told again.
TEST_F(FrameTest, AnEndlessAreaTouchesEveryOtherWhereverEitherGoes) {
    const float endless = std::numeric_limits<float>::infinity();
    auto area = [this](const char* name, Vec2 at, Vec2 size) -> SceneObject& {
        SceneObject& object = mEngine.CreateObject(name);
        object.AddComponent<TriggerArea>().SetSize(size);
        object.Transform().SetAnchoredPosition(at);
        object.AddComponent<Contacts>();
        return object;
    };
    SceneObject& everywhere = area("Everywhere", {0.0f, 0.0f}, {endless, endless});
    SceneObject& wide = area("Wide", {0.0f, 0.0f}, {3e38f, 10.0f}); // nearly the widest a float spans
    SceneObject& small = area("Small", {1e6f, -1e6f}, {10.0f, 10.0f});
    // The small one leaps many times its size each frame; the endless one leaps further still.
    const std::vector<Vec2> path{{1e6f, 0.0f}, {-1e6f, 5.0f}, {0.0f, 1e6f}, {3.0f, -3e5f}};
    for (const Vec2 at : path) {
        everywhere.Transform().SetAnchoredPosition(Vec2{at.x * 1e24f, at.y * -1e24f});
        small.Transform().SetAnchoredPosition(at);
        wide.Transform().SetAnchoredPosition(Vec2{-at.x, at.y});
        mEngine.Step();
    }
    EXPECT_EQ(everywhere.GetComponent<Contacts>()->mSeen, (std::vector<std::string>{"enter:Wide", "enter:Small"}));
    EXPECT_EQ(small.GetComponent<Contacts>()->mSeen, (std::vector<std::string>{"enter:Everywhere", "enter:Wide"}));
    EXPECT_EQ(wide.GetComponent<Contacts>()->mSeen, (std::vector<std::string>{"enter:Everywhere", "enter:Small"}));
}

// Every component of the game scene and of one instance of every template is visited for the
// per-frame hooks its type overrides, and for no other: the yard's trains and managers each
// frame, a window's controller from the window's base, and never a plain picture or label.
class GameHooksTest : public GameFixture {};

TEST_F(GameHooksTest, EveryGameComponentIsVisitedForTheHooksItOverridesOnly) {
    Frames(2);
    SceneObject& holder = Engine().CreateObject("TemplateHolder");
    for (const std::string& path : Engine().Templates().Paths()) {
        Engine().Instantiate(path, &holder);
    }
    Frames(1);
    std::size_t components = 0;
    std::map<std::string, unsigned> visitsByType;
    for (SceneObject* object : Engine().Objects()) {
        for (Component* component : object->Components()) {
            ++components;
            const unsigned visits = Engine().Visits(*component);
            unsigned expected = 0;
            if (object->IsActiveInHierarchy()) {
                // Every first frame has been had.
                expected = component->Hooks() & ~Component::cFirstFrameHook;
                if (component->FramesPaused()) {
                    expected &= ~Component::cFrameHook;
                }
            } else if ((component->Hooks() & (Component::cFirstFrameHook | Component::cFrameHook)) != 0) {
                // Switched off before its first frame, it may still wait for it.
                expected = visits & Component::cFirstFrameHook;
            }
            const std::string type = typeid(*component).name();
            EXPECT_EQ(visits, expected) << type << " on " << object->Name();
            visitsByType[type] |= visits;
        }
    }
    EXPECT_GT(components, 500u);
    EXPECT_EQ(visitsByType[typeid(TrainManager).name()], Component::cFrameHook);
    EXPECT_EQ(visitsByType[typeid(Train).name()], Component::cFrameHook);
    EXPECT_EQ(visitsByType[typeid(SceneManagers).name()], Component::cFrameHook);
    EXPECT_EQ(visitsByType[typeid(Scene_RankUp).name()], Component::cFrameHook);
    EXPECT_EQ(visitsByType[typeid(Animator).name()], Component::cAdvanceHook);
    ASSERT_TRUE(visitsByType.contains(typeid(Image).name()));
    EXPECT_EQ(visitsByType[typeid(Image).name()], 0u);
    EXPECT_EQ(visitsByType[typeid(Label).name()], 0u);
    EXPECT_EQ(visitsByType[typeid(Button).name()], 0u);
}
