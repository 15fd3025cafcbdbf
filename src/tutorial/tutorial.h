#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <cstdint>
#include <string>

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

class Train;

/// The navigator's tutorial window. One step counter drives it: steps 1 to 9 greet a new player
/// and show four explanation panels; steps 10 to 15 wait for the rare train of the second
/// automatic box to come out of its box and its reveal to end, point it out and send the player
/// to the train book. The window's one button covers the screen: every tap is `Next`.
class tutorial : public engine::Component {
public:
    static constexpr const char* cNextButton = "TutorialNext"; ///< the full-screen button's object name
    static constexpr float cNaviArrivedX = -200.0f;            ///< the navigator counts as arrived from this local x on
    static constexpr int cFirstStep = 1;
    static constexpr int cFirstLessonEnd = 9; ///< the step that closes the greeting
    static constexpr int cRareStep = 10;
    static constexpr int cLastStep = 15;
    /// Room kept clear around the rare train's slot (reference units): her balloon stays out of it.
    static constexpr float cSlotMargin = 30.0f;

    /// What the window shows; all of it belongs to the window's template.
    struct Parts {
        engine::Image* mNavi = nullptr;
        engine::Image* mDescriptionImage = nullptr;
        engine::Label* mDescriptionText = nullptr;
        engine::Label* mPanelTitle = nullptr; ///< the panel's heading, over the picture
        engine::Label* mPanelText = nullptr;  ///< the panel's explanation, over the picture
        engine::Button* mButton = nullptr;
        engine::Image* mBalloon = nullptr;
        engine::Image* mBg = nullptr;
        engine::Image* mEmote = nullptr;
    };
    void SetLayout(const Parts& parts) { mParts = parts; }

    /// The button's click: one step on, once the navigator has come in. During the wait of step
    /// 10 it opens the rare box if the box has come down on its slot, and the step stays: the
    /// wait ends by itself when the rare train's reveal is over.
    void Next();
    /// Starts the rare-train lesson on `train` (step 10).
    void RareGet(Train& train);

    std::int32_t Step() const { return mProgressDegrees; }
    bool NaviMoving() const { return mNaviMove; }
    /// Where on the screen the rare lesson's balloon must not come: the rare train's slot with
    /// its marker, widened by cSlotMargin. Empty without a rare train.
    engine::Rect RareSlotArea() const;

    /// The navigator's line at a step (empty where she says nothing), in the device language.
    static std::string NaviText(std::int32_t step);
    /// The navigator's picture at a step (empty where she is not shown).
    static std::string NaviSprite(std::int32_t step);
    /// The explanation panel of a step (empty where no panel is shown), in the device language.
    static std::string PanelSprite(std::int32_t step);

protected:
    void OnActivate() override;
    void OnFrame() override;

private:
    void Greeting(std::int32_t step);
    void Emote(std::int32_t step);
    void Panel(std::int32_t step, bool entering);
    void RareWait();
    /// One step on, the balloon hidden until the new step shows it.
    void StepOn();
    /// Puts the balloon of the rare lesson where it leaves the rare train's slot in sight.
    void PlaceBalloon();
    /// Reads the navigator's position while she comes in; true once she has arrived.
    bool WatchNavi();
    void SetNavi(const std::string& sprite);
    void SetText(std::int32_t step);
    engine::Routine ChangePanelToBigSize();
    engine::Routine ChangePanelToSmallSize(std::int32_t step);

    Parts mParts;
    bool mNaviMove = false;
    engine::Vec3 mNaviPos{};
    engine::Vec3 mBalloonHome{}; ///< the balloon's place in the template, above the navigator
    engine::Ref<Train> mRareTrain;
    std::int32_t mProgressDegrees = 0;
    std::int32_t mEnteredStep = 0; ///< the step whose entry actions (grow, shrink) have run
    std::int32_t mPanelStep = 0;   ///< the page the panel shows (0: none yet)
    bool mPanelJapanese = false;   ///< in which language it shows it
};

/// The navigator's entrance: placed off the left edge by the template, she slides in to her place
/// while shown. The window watches her position (tutorial::cNaviArrivedX).
class navi_slide : public engine::Component {
public:
    static constexpr float cStartX = -1100.0f;
    static constexpr float cSpeed = 60.0f; ///< units per frame

    void SetTarget(float x) { mTargetX = x; }

protected:
    void OnFrame() override;

private:
    float mTargetX = -170.0f;
};
