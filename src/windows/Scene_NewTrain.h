#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "yard/TrainManager.h"

#include <array>
#include <cstdint>

namespace engine {
class Image;
class Label;
class SceneObject;
class Slider;
} // namespace engine

/// The reveal of a new train level or a special train: the two merged trains fly apart, shake,
/// rush together and become the new train, whose name and gauges then appear. About 80 frames.
class Scene_NewTrain : public engine::Component {
public:
    enum class eState { ANIM = 0, END = 1 };
    enum class eAnimState { OPEN = 0, VIVE = 1, STOP = 2, CENTER = 3, UP = 4, DOWN = 5, END = 6 };

    static constexpr float cLerp = 0.18f;        ///< approach per frame while the trains fly apart
    static constexpr float cCenterLerp = 0.162f; ///< approach per frame while they rush together
    static constexpr float cShrink = 0.06f;      ///< scale lost per frame while they rush together
    static constexpr float cScaleRate = 0.07f;   ///< scale gained per frame by the new train
    static constexpr float cShake = 0.01f;       ///< scene units per frame of the shake
    static constexpr float cGaugeSliver = 0.05f; ///< what the slowest and poorest train fills

    /// How full the speed and income gauges read for a train, measured against the whole catalogue: the
    /// fastest lap and the highest income fill them, the slowest and the poorest train show a sliver. Speed is
    /// linear between the two ends; income grows about 2.2 times a level, so it is read on a logarithmic
    /// scale, which gives every level an even share of the gauge.
    struct GaugeScale {
        float mMinSpeed = 0.0f;
        float mMaxSpeed = 0.0f;
        std::uint64_t mMinProfit = 0;
        std::uint64_t mMaxProfit = 0;

        /// The range of every train in the yard's catalogue.
        static GaugeScale Of(const TrainManager& yard);
        /// Both within [cGaugeSliver, 1]; a catalogue without spread reads full.
        float Speed(float speed) const;
        float Profit(std::uint64_t profit) const;
    };

    struct Layout {
        engine::Label* mTitle = nullptr;
        std::array<engine::Image*, 2> mTrains{};
        engine::Label* mName = nullptr;
        engine::Slider* mSpeedGauge = nullptr;
        engine::Slider* mProfitGauge = nullptr;
        engine::SceneObject* mEffect = nullptr;
        engine::SceneObject* mEffectBolt = nullptr;
        engine::SceneObject* mUI = nullptr;
        engine::Label* mInfo = nullptr;
        engine::SceneObject* mBookLine = nullptr; ///< the book line's button, shown with it
    };
    void SetLayout(const Layout& layout);

    /// Starts the reveal of `newID`, made by merging onto a train of `beforeID`.
    void Init(std::int32_t newID, std::int32_t beforeID);
    /// Back to the main screen; usable at any time, also during the reveal.
    void Close();
    /// The book line: closes the reveal and opens the train book on it.
    void OpenBook();
    /// Shares a screenshot of the screen, this window included, through the share controller;
    /// the share carries on if the window is closed meanwhile.
    void Share();

    eState State() const { return mState; }
    int Time() const { return mTime; }
    static eAnimState PhaseOf(int time);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool Step();

    engine::Ref<engine::Label> mTitleText;
    std::array<engine::Ref<engine::Image>, 2> mTrainImg;
    engine::Ref<engine::Label> mName;
    engine::Ref<engine::Slider> mSpeedGauge;
    engine::Ref<engine::Slider> mProfitGauge;
    engine::Ref<engine::SceneObject> mEffect;
    engine::Ref<engine::SceneObject> mEffectBolt;
    engine::Ref<engine::SceneObject> mUI;
    engine::Ref<engine::Label> mInfo;
    engine::Ref<engine::SceneObject> mBookLine;
    const TrainManager::TrainData* mData = nullptr;
    bool mDir = true;
    int mTime = 0; ///< frame of the reveal, 0 until Init
    eState mState = eState::ANIM;
};
