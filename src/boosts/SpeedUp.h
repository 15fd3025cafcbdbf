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
    static constexpr const char* cTemplate = "speedup"; ///< instance "speedup(Clone)"

    static constexpr const char* cEmoteFirst = "sprites/speedup/kouka_1";
    static constexpr const char* cEmoteSecond = "sprites/speedup/kouka_2";
    static constexpr const char* cVideoButtonJapanese = "sprites/UI/movie";
    static constexpr const char* cVideoButtonEnglish = "sprites/movie_eng";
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

    std::int32_t Number() const { return number; }
    std::int32_t Minutes() const { return minutes; }
    std::int32_t Seconds() const { return seconds; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    /// Texts, countdown, gauge and flip-book for the time left now.
    void Refresh();

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Button> exit;
    engine::Ref<engine::Label> minute;
    engine::Ref<engine::Label> second;
    engine::Ref<engine::Slider> gauge;
    engine::Ref<engine::Image> emote;
    engine::Ref<engine::Label> continuation;
    engine::Ref<engine::Label> extension;
    engine::Ref<engine::Label> rbn;
    std::int32_t number = 0;
    std::int32_t minutes = 0; ///< holds the seconds part: the `minute` label shows it
    std::int32_t seconds = 0; ///< holds the whole minutes: the `second` label shows it
};
