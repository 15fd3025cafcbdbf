#pragma once

#include "boosts/BonusManager.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Label;
class SceneObject;
} // namespace engine

/// The drone bonus window: shows the drawn prize (four bonus boxes or the x1.5 income buff) under a
/// pulsing light, and gives it for a watched rewarded video or for 3 medals. A close control leaves
/// without a prize. The game is paused while it is up.
class Scene_DroneBonus : public engine::Component {
public:
    static constexpr std::int32_t cMedalPrice = 3;
    static constexpr float cLightStep = 0.015f; ///< opacity per frame of the pulsing light
    static constexpr float cLightTop = 0.55f;

    /// Template references.
    struct Layout {
        engine::Label* mTitleText = nullptr;
        engine::Image* mFreeButton = nullptr; ///< face of the video button
        engine::Image* mBG = nullptr;
        engine::Label* mText = nullptr; ///< the prize caption
        engine::Image* mLight = nullptr;
        engine::Image* mMain = nullptr; ///< the prize picture
        engine::SceneObject* mMedalButton = nullptr;
    };
    void SetLayout(const Layout& layout);

    /// Shows the prize of `kind` and pauses the game; the scene manager calls it right after
    /// creating the window.
    void Init(eBonusKind kind);
    /// The video button: a rewarded video whose reward only marks the window completed; the prize
    /// follows on the window's next frame. Without a video ready nothing happens.
    void KoukokuButton();
    /// The medal button: 3 medals for the prize. Offered only while the player holds 3; refused
    /// (one error line) with fewer, so the balance never goes below 0.
    void DiaButton();
    /// Gives the prize and closes the window.
    void ApplyBonus();
    /// Closes the window without (further) prize and resumes the game.
    void Close();
    /// A development aid: switches the window to the other prize.
    void Debug();

    eBonusKind Kind() const { return mKind; }
    bool Completed() const { return mIsCompleted; }
    void SetCompleted(bool completed) { mIsCompleted = completed; }

protected:
    void OnFrame() override;

private:
    void ShowMedalOffer();

    engine::Ref<engine::Label> mTitleText;
    engine::Ref<engine::Image> mFreeButton;
    engine::Ref<engine::Image> mBG;
    engine::Ref<engine::Label> mText;
    engine::Ref<engine::Image> mLight;
    engine::Ref<engine::Image> mMain;
    engine::Ref<engine::SceneObject> mMedalButton;
    bool mDir = true; ///< the light is brightening
    eBonusKind mKind = eBonusKind::BOX;
    bool mIsCompleted = false;
    bool mClosed = false;
};
