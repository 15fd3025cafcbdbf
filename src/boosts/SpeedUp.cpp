/*
 * Draws the double-speed window from the time SpeedUpManager holds; the window counts nothing down
 * itself. SetLayout stores the references, OnFirstFrame attaches the two buttons, and Refresh then
 * redraws the countdown, gauge, flip-book and texts every frame. The video button only asks the
 * manager for a video. When the reward arrives, the manager adds the time and closes the window
 * through the scene manager, the same route the exit button takes.
 */
#include "boosts/SpeedUp.h"

#include "boosts/BoostsAssets.h"
#include "boosts/SpeedUpManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "services/VideoButton.h"
#include "windows/SceneManagers.h"

namespace {

/// Two digits, a leading "0" below 10.
std::string TwoDigits(std::int32_t value) { return (value <= 9 ? "0" : "") + std::to_string(value); }

} // namespace

void SpeedUp::SetLayout(const Layout& layout) {
    mButton.Reset(layout.mButton);
    mExit.Reset(layout.mExit);
    mMinute.Reset(layout.mMinute);
    mSecond.Reset(layout.mSecond);
    mGauge.Reset(layout.mGauge);
    mEmote.Reset(layout.mEmote);
    mContinuation.Reset(layout.mContinuation);
    mExtension.Reset(layout.mExtension);
    mRbn.Reset(layout.mRbn);
    if (engine::Slider* g = mGauge.Get()) {
        // With the range in seconds, Refresh can pass the time left unscaled: 150 seconds stands
        // at half, 300 at full.
        g->mMinValue = 0.0f;
        g->mMaxValue = cGaugeSeconds;
    }
}

void SpeedUp::OnFirstFrame() {
    // The listeners hold a Ref, not a bare this, so a click that arrives after the window has gone
    // does nothing. They are added here because this runs once; adding them per frame would make
    // one click fire many times.
    const engine::Ref<SpeedUp> self(this);
    if (engine::Button* b = mButton.Get()) {
        b->AddListener([self] {
            if (SpeedUp* window = self.Get()) {
                window->Speedup();
            }
        });
    }
    if (engine::Button* b = mExit.Get()) {
        b->AddListener([self] {
            if (SpeedUp* window = self.Get()) {
                window->Exit();
            }
        });
    }
    // Fills the window at once, so the template's placeholder contents are not left standing.
    Refresh();
}

void SpeedUp::OnFrame() { Refresh(); }

void SpeedUp::Refresh() {
    engine::Engine& engine = GetEngine();
    // The flip-book: a new picture every 30 frames, the second on multiples of 60.
    if (engine::Image* picture = mEmote.Get()) {
        const std::int64_t frame = engine.FrameCount();
        // Multiples of 60 must be tested first, as they are multiples of 30 too. Frame 60 picks
        // the second picture and frame 90 the first; frame 75 picks none and keeps what is there,
        // or, with no picture yet, takes the second because 75 / 30 is 2, an even number.
        const char* sprite = frame % (2 * cEmotePeriod) == 0 ? BoostsAssets::cEmoteSecondSprite
                             : frame % cEmotePeriod == 0     ? BoostsAssets::cEmoteFirstSprite
                                                             : nullptr;
        if (sprite != nullptr) {
            picture->SetSprite(engine.GetResources().LoadSprite(sprite));
        } else if (picture->GetSprite() == nullptr) {
            // Opened between two changes: show the picture of the current half-minute at once.
            picture->SetSprite(engine.GetResources().LoadSprite(
                (frame / cEmotePeriod) % 2 == 0 ? BoostsAssets::cEmoteSecondSprite : BoostsAssets::cEmoteFirstSprite));
        }
    }

    const SpeedUpManager* manager = SpeedUpManager::Instance();
    // ShownSeconds rounds a started second up, so 124.2 reads as 125 and the window agrees with
    // the main screen's button. Without a manager the window shows no time left.
    const std::int32_t n = manager != nullptr ? SpeedUpManager::ShownSeconds(manager->mRemainder) : 0;
    mNumber = n;
    // For 125 seconds mMinutes becomes 5 and mSeconds 2, which reads 02:05. Minutes are not
    // wrapped into hours, so the largest bank of 86400 seconds reads 1440:00.
    if (n != 0) {
        // `minute` carries the seconds part and `second` the minutes; the template places
        // `second` first, so the two read as minutes:seconds.
        mMinutes = n % 60;
        mSeconds = n / 60;
        if (engine::Label* label = mMinute.Get()) {
            label->mText = TwoDigits(mMinutes);
        }
        if (engine::Label* label = mSecond.Get()) {
            label->mText = TwoDigits(mSeconds);
        }
    } else {
        for (engine::Label* label : {mMinute.Get(), mSecond.Get()}) {
            if (label != nullptr) {
                label->mText = "00";
            }
        }
    }
    if (engine::Slider* g = mGauge.Get()) {
        g->SetValue(static_cast<float>(n));
    }

    const bool japanese = IsJapanese();
    if (engine::Button* b = mButton.Get()) {
        if (engine::Image* face = b->Object().GetComponent<engine::Image>()) {
            const char* sprite =
                japanese ? BoostsAssets::cSpeedUpVideoButtonSprite : BoostsAssets::cVideoButtonEnglishSprite;
            // This runs each frame, so the path is compared first and a sprite is loaded only when
            // the face has none or the language calls for the other one.
            if (face->GetSprite() == nullptr || face->GetSprite()->mPath != sprite) {
                face->SetSprite(engine.GetResources().LoadSprite(sprite));
            }
        }
    }
    if (engine::Label* label = mRbn.Get()) {
        label->mText = GameText("speedup.title");
    }
    if (engine::Label* label = mExtension.Get()) {
        label->mText = GameText("speedup.duration");
    }
    if (engine::Label* label = mContinuation.Get()) {
        label->mText = GameText("speedup.extension");
    }
}

void SpeedUp::Speedup() {
    SpeedUpManager* manager = SpeedUpManager::Instance();
    // True means only that a video was shown; the time comes later, through
    // SpeedUpManager::Rewarded. False covers a missing manager, a missing ad service and a video
    // that could not be shown.
    if (manager == nullptr || !manager->SpeedUp()) {
        if (engine::Button* button = mButton.Get()) {
            VideoButton::SayWhy(button->Object()); // no dead button: the player learns why
        }
    }
}

void SpeedUp::Exit() { SceneManagers::Instance()->SpeedUpExit(); }
