#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Label;
class Slider;
} // namespace engine

class RewardedVideoService;

/// The full-screen card a shown rewarded video puts up: a short promotion of the game's trains
/// rolling across under the logo, with a countdown and a close control. The close control works
/// at once, but only closing after the end of the countdown earns the reward.
class VideoCard : public engine::Component {
public:
    static constexpr float cLength = 5.0f;       ///< seconds the video lasts
    static constexpr float cTrainSpeed = 540.0f; ///< reference units per second the trains roll
    static constexpr float cTrackSpan = 1700.0f; ///< reference units a train travels before it comes round again

    struct Layout {
        std::vector<engine::Image*> mTrains; ///< the rolling trains, left to right
        engine::Label* mCountdown = nullptr; ///< "Reward in 5 s", then "Reward earned!"
        engine::Label* mStatus = nullptr;    ///< the line under the trains
        engine::Slider* mProgress = nullptr; ///< the video's progress bar
        engine::Image* mClose = nullptr;     ///< the close control's face
    };
    void SetLayout(const Layout& layout);
    void SetService(RewardedVideoService& service);

    /// The close control: closes the card, with the reward once the video has ended.
    void Close();

    bool Finished() const { return mFinished; }
    /// Seconds of video left.
    float Remaining() const;

protected:
    void OnActivate() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnDestroyed() override;

private:
    void ShowTexts();

    engine::Ref<RewardedVideoService> mService;
    std::vector<engine::Ref<engine::Image>> mTrains;
    std::vector<float> mTrainStart; ///< each train's x at the start (reference units)
    engine::Ref<engine::Label> mCountdown;
    engine::Ref<engine::Label> mStatus;
    engine::Ref<engine::Slider> mProgress;
    engine::Ref<engine::Image> mClose;
    float mElapsed = 0.0f; ///< seconds of video played
    float mRolled = 0.0f;  ///< reference units the trains have rolled since they last came round (below cTrackSpan)
    bool mFinished = false;
    bool mReported = false; ///< the service knows the card closed
};
