/*
 * Drives a train with a simulated finger and checks what the yard shows while it is held and does
 * once it is let go. CarryTo() presses, moves and stays down, so a test can read the drop answer
 * and the lit images in mid-hold; Release() then lifts the finger and lets the rule act. The tests
 * cover the shadow and scale, the drop answers, the refusal shake, the pay for scrap, the question
 * before a costly scrap, and the lights on possible targets. Presses and releases must pair up, as
 * the next CarryTo() starts with a new press.
 */
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "foundation/StringFormat.h"
#include "hud/EffectAddProfit.h"
#include "support/GameFixture.h"
#include "windows/Scene_Caution.h"
#include "yard/Arrows.h"
#include "yard/HoldLights.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"
#include "yard/YardAssets.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Vec2;
using eDropAnswer = Train::eDropAnswer;

/// A held train lifts, and what it is over answers with the rule the release uses.
class HoldTest : public GameFixture {
protected:
    // The yard is not cleared here, so the new game's box still stands on slot 0. Tests that need
    // an exact set of trains use the other slots or call AllDestroy() first.
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
    }
    // The reference is good for as long as the yard keeps the train; once it has been scrapped,
    // merged away or destroyed, ask At(slot) instead.
    Train& Standing(std::int32_t id, std::int32_t slot) {
        return *Yard().CreateTrain(id, slot, eTrainState::STOP)->GetComponent<Train>();
    }
    static Vec2 SlotAt(int slot) { return TrainManager::GetTrainPosition(slot).xy(); }
    Vec2 AreaAt(const char* tag) {
        const std::vector<engine::SceneObject*> found = Engine().FindObjectsWithTag(tag);
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning Vec2 cannot do. With no such area the test is marked failed and goes on with
        // the origin.
        EXPECT_EQ(found.size(), 1u) << tag;
        return found.empty() ? Vec2{} : found.front()->Transform().WorldPosition().xy();
    }
    engine::Image* AreaImage(const char* tag) {
        const std::vector<engine::SceneObject*> found = Engine().FindObjectsWithTag(tag);
        return found.empty() ? nullptr
                             : found.front()->Transform().Find("Image")->Object().GetComponent<engine::Image>();
    }
    engine::Image* MarkerImage(int slot) { return Yard().ZabutonAt(slot)->GetComponent<engine::Image>(); }
    /// Picks the train up on its slot and carries it to `to` in small steps, as a finger would.
    void CarryTo(Train& train, Vec2 to) {
        // Starts from where the train is now, not from its slot, so one still on its way home can
        // be caught again. Step 8 gives t = 1 and lands exactly on the target; a carry of 80 units
        // moves 10 a step. The finger is left down, and two more frames pass before the caller
        // reads the answer.
        const Vec2 from = train.Transform().WorldPosition().xy();
        mRunner->Down(from);
        Frames(1);
        for (int step = 1; step <= 8; ++step) {
            const float t = static_cast<float>(step) / 8.0f;
            mRunner->Move(Vec2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Frames(1);
        }
        Frames(2);
    }
    void Release(Vec2 at) {
        mRunner->Up(at);
        Frames(1);
    }
    /// The length of the last sound of that name the game played; 0 when its file is missing.
    double PlayedLength(const std::string& name) {
        const engine::HeadlessAudio& audio = mPlatform->GetHeadlessAudio();
        for (auto record = audio.History().rbegin(); record != audio.History().rend(); ++record) {
            // The history is searched from its newest entry. The leading slash makes the whole
            // file name match, so a longer name with the same ending is not taken for it.
            if (record->mFile.ends_with("/" + name + ".wav")) {
                return audio.DurationOf(record->mVoice);
            }
        }
        return 0.0;
    }
    void StartRunning(int slot) {
        Play("drag-slot " + std::to_string(slot) + " start\nframes 2");
        ASSERT_EQ(At(slot)->State(), eTrainState::RUN);
    }
};

TEST_F(HoldTest, AHeldTrainLiftsWithAShadowAndLandsAgain) {
    Train& held = Standing(1, 3);
    CarryTo(held, SlotAt(3) + Vec2{0.0f, 10.0f});
    ASSERT_EQ(held.State(), eTrainState::HOLD);
    EXPECT_FLOAT_EQ(held.Transform().LocalScale().x, Train::cHoldScale);
    engine::SceneObject* shadow = held.Shadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_NE(shadow->GetComponent<engine::Image>()->GetSprite(), nullptr) << "the shadow sprite exists";
    EXPECT_LT(shadow->Transform().SiblingIndex(), held.Transform().SiblingIndex()) << "drawn under the train";
    EXPECT_LT(shadow->Transform().WorldPosition().y, held.Transform().WorldPosition().y);
    EXPECT_EQ(held.DropAnswer(), eDropAnswer::HOME) << "over its own slot";
    EXPECT_EQ(held.AnswerImage(), nullptr);

    Release(SlotAt(3));
    EXPECT_EQ(held.State(), eTrainState::STOP);
    EXPECT_FLOAT_EQ(held.Transform().LocalScale().x, 1.0f);
    EXPECT_EQ(held.Shadow(), nullptr);
    Frames(1);
    // The instance is named after the template without its first eight characters, plus the clone
    // suffix. A null result shows that the object itself is gone, not just the train's pointer to
    // it.
    EXPECT_EQ(Engine().FindObject(std::string(YardAssets::cTrainShadowTemplate).substr(8) + "(Clone)"), nullptr);
}

TEST_F(HoldTest, AHeldTrainRemovedOrAGameQuitMidDragLeavesNothingLit) {
    Train& held = Standing(1, 1);
    CarryTo(held, SlotAt(3));
    ASSERT_EQ(held.DropAnswer(), eDropAnswer::MOVE);
    engine::Image* marker = MarkerImage(3);
    // Guards the check below: a marker that had never been lit would be white at the end whatever
    // AllDestroy() did.
    ASSERT_NE(marker->mColor, engine::Color::White());
    Yard().AllDestroy();
    Frames(2);
    EXPECT_EQ(marker->mColor, engine::Color::White()) << "the marker it lit is itself again";
    EXPECT_FLOAT_EQ(marker->Transform().LocalScale().x, 1.0f);
    EXPECT_EQ(Engine().FindObject("TrainShadow(Clone)"), nullptr) << "no shadow is left behind";
    mRunner->Up(SlotAt(3)); // the finger lifts after its train is gone
    Frames(1);

    Train& again = Standing(1, 1);
    CarryTo(again, SlotAt(3));
    Restart(); // quit with a train in the hand
    Frames(2);
    ASSERT_NE(At(1), nullptr) << "the held train is kept on its slot";
    EXPECT_EQ(At(1)->State(), eTrainState::STOP);
    EXPECT_FLOAT_EQ(At(1)->Transform().LocalScale().x, 1.0f);
}

TEST_F(HoldTest, WhatTheHeldTrainIsOverAnswersAsTheDropWouldGo) {
    Train& held = Standing(2, 1);
    Train& same = Standing(2, 4);
    Standing(5, 5);
    Train& runner = Standing(1, 2);
    StartRunning(2);
    // The held train is a 2 on slot 1. mLit is the image that must change colour: the partner's
    // own picture for a merge, the slot marker for a move, the area's image for the track or the
    // bin, and null where the drop is refused and nothing may light.
    const struct {
        const char* mWhat;
        Vec2 mAt;
        eDropAnswer mAnswer;
        engine::Image* mLit;
    } cases[] = {
        {"a train of the same level", SlotAt(4), eDropAnswer::MERGE, same.Object().GetComponent<engine::Image>()},
        {"a train of another level on its slot (a swap)", SlotAt(5), eDropAnswer::MOVE, MarkerImage(5)},
        {"a free slot", SlotAt(3), eDropAnswer::MOVE, MarkerImage(3)},
        {"the start area with a run slot free", AreaAt("StartArea"), eDropAnswer::RUN, AreaImage("StartArea")},
        {"the bin", AreaAt("TrushArea"), eDropAnswer::SCRAP, AreaImage("TrushArea")},
        {"the slot of a running train", SlotAt(2), eDropAnswer::REFUSED, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // Each row starts from the same train back on slot 1, so a row that really dropped it
        // elsewhere is caught here before the next one runs.
        ASSERT_EQ(At(1), &held);
        CarryTo(held, c.mAt);
        ASSERT_EQ(held.State(), eTrainState::HOLD);
        EXPECT_EQ(held.DropAnswer(), c.mAnswer);
        EXPECT_EQ(held.AnswerImage(), c.mLit);
        if (c.mLit != nullptr) {
            EXPECT_NE(c.mLit->mColor, engine::Color::White()) << "it is lit";
        }
        EXPECT_EQ(held.AnswerMarker(), c.mAnswer == eDropAnswer::MERGE ? MarkerImage(4) : nullptr)
            << "a merge partner's slot lights too";
        // Back home without dropping anywhere: everything that was lit is itself again.
        mRunner->Move(SlotAt(1));
        Frames(2);
        EXPECT_EQ(held.DropAnswer(), eDropAnswer::HOME);
        // Slot 4's marker is checked after each row because the merge row lights two images, the
        // partner and its marker, and both have to go out.
        for (const engine::Image* lit : {c.mLit, MarkerImage(4)}) {
            if (lit != nullptr) {
                EXPECT_EQ(lit->mColor, engine::Color::White());
                EXPECT_FLOAT_EQ(lit->Transform().LocalScale().x, 1.0f);
            }
        }
        Release(SlotAt(1));
        Frames(30);
    }
    EXPECT_EQ(runner.State(), eTrainState::RUN);
}

TEST_F(HoldTest, ARefusedDropShakesPlaysItsSoundAndGoesHome) {
    // Slots 1 up to the limit are filled with runners, which works while the limit stays below 5,
    // the slot the held train needs.
    const int limit = UserData::Instance()->GetNowUserData().RunTrainNum();
    for (int slot = 1; slot <= limit; ++slot) {
        Standing(1, slot);
        StartRunning(slot);
    }
    Train& held = Standing(3, 5);
    const engine::Vec3 home = held.BasePosition();
    CarryTo(held, AreaAt("StartArea"));
    EXPECT_EQ(held.DropAnswer(), eDropAnswer::REFUSED) << "every run slot is busy";
    EXPECT_EQ(held.AnswerImage(), nullptr) << "the start area does not light";
    Release(AreaAt("StartArea"));
    EXPECT_EQ(held.State(), eTrainState::STOP);
    EXPECT_GT(held.ShakeFrames(), 0);
    const std::vector<std::string> sounds = PlayedSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), YardAssets::cRefusedSound), 1);
    EXPECT_GT(PlayedLength(YardAssets::cRefusedSound), 0.1) << "the sound exists";
    bool swung = false;
    // Watched on every frame, since a swing passes through upright and a single look could fall on
    // a rotation of 0.
    for (int frame = 0; frame < Train::cShakeFrames; ++frame) {
        Frames(1);
        swung = swung || held.Transform().LocalRotation() != 0.0f;
    }
    EXPECT_TRUE(swung);
    Frames(60);
    EXPECT_EQ(held.Transform().LocalRotation(), 0.0f);
    EXPECT_NEAR(held.Transform().AnchoredPosition().x, home.x, 1.0f);
    EXPECT_NEAR(held.Transform().AnchoredPosition().y, home.y, 1.0f);
    EXPECT_EQ(At(5), &held);

    // Put down where it came from is no refusal.
    CarryTo(held, SlotAt(5));
    Release(SlotAt(5));
    const std::vector<std::string> after = PlayedSounds();
    // The sound history goes on from the refusal above, so a count still at 1 means that this
    // release added none.
    EXPECT_EQ(std::count(after.begin(), after.end(), YardAssets::cRefusedSound), 1);
    EXPECT_EQ(held.ShakeFrames(), 0);
}

TEST_F(HoldTest, ScrappingPaysPlaysItsSoundAndFloatsTheAmountFromTheBin) {
    Standing(6, 2); // another train as high: this one is not the best, so it goes without a question
    Train& scrapped = Standing(6, 4);
    const std::uint64_t before = UserData::Instance()->Coin();
    CarryTo(scrapped, AreaAt("TrushArea"));
    Release(AreaAt("TrushArea"));
    const std::uint64_t paid = UserData::Instance()->Coin() - before;
    EXPECT_GT(paid, 0u);
    EXPECT_EQ(At(4), nullptr);
    const std::vector<std::string> sounds = PlayedSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), YardAssets::cScrapSound), sounds.end());
    EXPECT_GT(PlayedLength(YardAssets::cScrapSound), 0.1) << "the sound exists";
    const EffectAddProfit* effect = Engine().FindComponent<EffectAddProfit>();
    ASSERT_NE(effect, nullptr);
    const engine::Label* text = effect->Object().GetComponentInChildren<engine::Label>();
    ASSERT_NE(text, nullptr);
    // The text is compared with the wallet's own change, so the amount shown and the amount paid
    // cannot drift apart unnoticed.
    EXPECT_EQ(text->mText, "+" + StringFormat::FormatCoin(paid));
    const Vec2 bin = AreaAt("TrushArea");
    EXPECT_NEAR(effect->Transform().WorldPosition().x, bin.x, 1.0f);
    EXPECT_NEAR(effect->Transform().WorldPosition().y, bin.y, 20.0f);
}

TEST_F(HoldTest, BinningTheBestOrTheLastTrainAsksFirst) {
    // The new game's level-1 box stands on slot 0; a level-6 train is the best of the yard.
    Train& best = Standing(6, 4);
    const std::uint64_t before = UserData::Instance()->Coin();
    const auto caution = [&] { return Engine().FindComponent<Scene_Caution>(); };
    // One frame more than a plain release, to give the question window time to appear. If no
    // question comes, the train is gone afterwards and its reference must not be used.
    const auto dropOnBin = [&](Train& train) {
        CarryTo(train, AreaAt("TrushArea"));
        Release(AreaAt("TrushArea"));
        Frames(1);
    };
    dropOnBin(best);
    EXPECT_EQ(At(4), &best) << "it went home instead";
    EXPECT_EQ(best.State(), eTrainState::STOP);
    EXPECT_EQ(UserData::Instance()->Coin(), before) << "nothing paid yet";
    ASSERT_NE(caution(), nullptr);
    EXPECT_EQ(caution()->QuestionKey(), "caution.scrap_best");
    EXPECT_FALSE(Yard().IsActive()) << "the yard waits for the answer";
    Play("press CautionNo\nframes 1");
    EXPECT_EQ(caution(), nullptr);
    EXPECT_EQ(At(4), &best);
    EXPECT_TRUE(Yard().IsActive());

    dropOnBin(best);
    Play("press CautionYes\nframes 1");
    EXPECT_EQ(At(4), nullptr) << "scrapped after the yes";
    EXPECT_GT(UserData::Instance()->Coin(), before);
    const std::vector<std::string> sounds = PlayedSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), YardAssets::cScrapSound), sounds.end());
    EXPECT_TRUE(Yard().IsActive());

    // A train below the best goes at once; the yard's last train asks, in its own words.
    Play("tap-slot 0\nframes 60"); // the new game's box opens into its level-1 train
    Train& low = Standing(1, 3);
    // With a 2 in the yard neither level-1 train is the best, so both can go without a question,
    // and what remains is a single train.
    Standing(2, 5);
    dropOnBin(low);
    EXPECT_EQ(At(3), nullptr);
    EXPECT_EQ(caution(), nullptr);
    Play("drag-slot 0 trash\nframes 1");
    EXPECT_EQ(At(0), nullptr) << "level 1 below level 2";
    // This train is now both the best and the last, and the key expected below shows that the
    // last-train question comes first.
    Train& last = *At(5);
    dropOnBin(last);
    ASSERT_NE(caution(), nullptr);
    EXPECT_EQ(caution()->QuestionKey(), "caution.scrap_last");
    EXPECT_EQ(At(5), &last);
}

} // namespace

TEST_F(HoldTest, APickedUpTrainLightsItsPartnersTheStartAreaAndTheBinUntilItIsPutDown) {
    Yard().AllDestroy();
    Train& held = Standing(3, 0);
    Standing(3, 2);
    Standing(5, 1); // another level: not lit
    Standing(3, 4);
    Standing(3, 5);
    Play("drag-slot 5 start\nframes 5"); // running: not a partner while it runs
    const auto glowing = [this] {
        int shown = 0;
        for (const engine::RectTransform* glow : Yard().Lights()->Object().Transform().Children()) {
            shown += glow->Object().IsActiveInHierarchy() ? 1 : 0;
        }
        return shown;
    };
    const HoldLights& lights = *Yard().Lights();
    EXPECT_EQ(glowing(), 0) << "nothing is lit before a train is picked up";

    CarryTo(held, Vec2{-120.0f, -400.0f}); // over no slot, in the middle of the yard
    // Slot 0 is the held train itself, slot 1 has another level and slot 5 is running, which
    // leaves 2 and 4, compared in that order.
    EXPECT_EQ(lights.LitSlots(), (std::vector<std::int32_t>{2, 4}));
    EXPECT_TRUE(lights.StartAreaLit());
    EXPECT_TRUE(lights.BinLit());
    EXPECT_EQ(glowing(), 4) << "two partners, the start area and the bin";
    Release(Vec2{-120.0f, -400.0f});
    EXPECT_TRUE(lights.LitSlots().empty());
    EXPECT_FALSE(lights.StartAreaLit());
    EXPECT_FALSE(lights.BinLit());
    EXPECT_EQ(glowing(), 0) << "all out on release";

    // A second runner takes the last run slot: the start area would not take a train, so it stays dark.
    Play("frames 30\ndrag-slot 4 start\nframes 5");
    CarryTo(held, Vec2{-120.0f, -400.0f});
    // Slot 4's train now runs, so it has dropped out of the partners as well: the 3 on slot 2 is
    // the one left.
    EXPECT_EQ(lights.LitSlots(), (std::vector<std::int32_t>{2}));
    EXPECT_FALSE(lights.StartAreaLit());
    EXPECT_TRUE(lights.BinLit());
    // A merge ends the hold too: the lights go with it.
    Release(Vec2{-120.0f, -400.0f});
    CarryTo(held, SlotAt(2));
    Release(SlotAt(2));
    // The recorded merge proves that the drop did merge; without it, dark lights could just mean
    // that the train went home.
    EXPECT_EQ(Yard().Merges().size(), 1u);
    EXPECT_EQ(glowing(), 0);
}
