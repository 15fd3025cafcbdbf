/*
 * Drives a window's close button with queued touches and checks its local scale and its click. The
 * fixture opens the congratulation card for train 5 and keeps a pointer to the card's close
 * button. Each touch is queued and followed by one frame, so the engine has handled it before the
 * next check. Whether the card object still exists tells if the click went through.
 */
#include "engine/Backend.h"
#include "engine/Button.h"
#include "engine/HitArea.h"
#include "hud/attach_button.h"
#include "support/GameFixture.h"
#include "windows/SceneManagers.h"

#include <gtest/gtest.h>

namespace {

/// The pressed look of the window buttons, played through real touches on the congratulation card.
class PressEffectTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(1);
        SceneManagers::Instance()->OmedetouTrain(5);
        Frames(1);
        mButton = Engine().FindObject("OmedetouClose");
        ASSERT_NE(mButton, nullptr);
    }
    void Touch(engine::InputEvent::Type type, engine::Vec2 at) {
        Engine().QueueInput({type, at});
        Frames(1);
    }
    float Scale() const { return mButton->Transform().LocalScale().x; }
    engine::Rect Area() const { return mButton->GetComponent<engine::HitArea>()->WorldRect(); }
    bool CardOpen() { return Engine().FindObject("Scene_OmedetouTrain(Clone)") != nullptr; }

    // Borrowed from the open card, so it must not be read after a touch that closes the card.
    engine::SceneObject* mButton = nullptr;
};

TEST_F(PressEffectTest, EveryButtonOfEveryTemplateCarriesIt) {
    for (const std::string& path : Engine().Templates().Paths()) {
        ASSERT_NE(Engine().Instantiate(path), nullptr) << path;
    }
    int buttons = 0;
    for (engine::SceneObject* object : Engine().Objects()) {
        if (object->GetComponent<engine::Button>() != nullptr) {
            ++buttons;
            EXPECT_NE(object->GetComponent<attach_button>(), nullptr) << object->Name();
        }
    }
    // A lower bound, so the loop cannot pass by finding no buttons at all.
    EXPECT_GE(buttons, 8) << "the windows' buttons were found";
}

TEST_F(PressEffectTest, APressShrinksThePictureAndTheLiftRestoresIt) {
    const engine::Vec2 centre = Area().center;
    Touch(engine::InputEvent::Type::TouchDown, centre);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    EXPECT_FLOAT_EQ(mButton->Transform().LocalScale().y, 0.9f);
    EXPECT_FLOAT_EQ(mButton->Transform().LocalScale().z, 1.0f);
    Touch(engine::InputEvent::Type::TouchUp, centre);
    EXPECT_FALSE(CardOpen()) << "the click still happens";
}

TEST_F(PressEffectTest, SlidingOffRestoresThePictureAndDoesNotClick) {
    Touch(engine::InputEvent::Type::TouchDown, Area().center);
    // The finger leaves while still down, so the move alone has to restore the scale, before the
    // lift.
    Touch(engine::InputEvent::Type::TouchMove, Area().center + engine::Vec2{0.0f, 400.0f});
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Touch(engine::InputEvent::Type::TouchUp, Area().center + engine::Vec2{0.0f, 400.0f});
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(CardOpen());
}

TEST_F(PressEffectTest, ATapNearTheEdgeStillClicks) {
    // The picture shrinks while held; the lift must still count as on the button.
    const engine::Rect area = Area();
    // 0.48 of the size lies inside the full half extent of 0.5 but outside the shrunken picture's
    // 0.9 * 0.5 = 0.45. A hit test that followed the picture would lose this lift.
    const engine::Vec2 edge{area.center.x + area.size.x * 0.48f, area.center.y - area.size.y * 0.48f};
    Touch(engine::InputEvent::Type::TouchDown, edge);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    Touch(engine::InputEvent::Type::TouchUp, edge);
    EXPECT_FALSE(CardOpen());
}

TEST_F(PressEffectTest, ExitWithoutPushAndADisabledButtonLeaveFullSize) {
    attach_button* effect = mButton->GetComponent<attach_button>();
    // An exit with no push before it must not enlarge the picture: undoing a shrink that never
    // happened would give 1 / 0.9, about 1.11.
    effect->Exit();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    effect->Push();
    effect->Exit();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    mButton->GetComponent<engine::Button>()->SetInteractable(false);
    Touch(engine::InputEvent::Type::TouchDown, Area().center);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "a button that cannot be pressed does not look pressed";
}

} // namespace
