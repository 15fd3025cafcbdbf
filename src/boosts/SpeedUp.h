#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>

namespace engine {
class Button;
class Image;
class Label;
class Slider;
} // namespace engine

/// The double-speed window: shows the double-speed time left (a countdown and a gauge) beside a
/// little flip-book, and offers a rewarded video for 150 more seconds. Opened and closed through
/// the scene manager (SpeedUp, SpeedUpExit).
class SpeedUp : public engine::Component {
public:
    static constexpr int cEmotePeriod = 30; ///< frames each picture of the flip-book shows
    /// Seconds the gauge shows full: two videos' worth; more time left keeps it full.
    static constexpr float cGaugeSeconds = 300.0f;

    /// Layout references, set by the template.
    struct Layout {
        engine::Button* mButton = nullptr; ///< watch a video
        engine::Button* mExit = nullptr;
        engine::Label* mMinute = nullptr;
        engine::Label* mSecond = nullptr;
        engine::Slider* mGauge = nullptr;
        engine::Image* mEmote = nullptr;
        engine::Label* mContinuation = nullptr;
        engine::Label* mExtension = nullptr;
        engine::Label* mRbn = nullptr;
    };
    void SetLayout(const Layout& layout);

    /// The video button: the speed-up manager shows a video; its reward adds the time and
    /// closes this window.
    void Speedup();
    /// The close button: closes the window; no time was added, so no cut-in plays.
    void Exit();

    std::int32_t Number() const { return mNumber; }
    std::int32_t Minutes() const { return mMinutes; }
    std::int32_t Seconds() const { return mSeconds; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    /// Texts, countdown, gauge and flip-book for the time left now.
    void Refresh();

    engine::Ref<engine::Button> mButton;
    engine::Ref<engine::Button> mExit;
    engine::Ref<engine::Label> mMinute;
    engine::Ref<engine::Label> mSecond;
    engine::Ref<engine::Slider> mGauge;
    engine::Ref<engine::Image> mEmote;
    engine::Ref<engine::Label> mContinuation;
    engine::Ref<engine::Label> mExtension;
    engine::Ref<engine::Label> mRbn;
    std::int32_t mNumber = 0;
    std::int32_t mMinutes = 0; ///< holds the seconds part: the `minute` label shows it
    std::int32_t mSeconds = 0; ///< holds the whole minutes: the `second` label shows it
};
