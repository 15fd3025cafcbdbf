#pragma once

#include "engine/Ref.h"
#include "windows/SceneBase.h"

#include <cstdint>

namespace engine {
class Image;
class Label;
} // namespace engine

/// Pays what the running trains earned while the game was away: the take button credits the
/// amount, a watched rewarded video credits twice the amount. The coins are credited only when the
/// window closes, so the payment factor of that moment applies. The game is paused while it is up.
class Scene_OfflineProfit : public SceneBase {
public:
    static constexpr float cTitleFontSize = 60.0f;
    static constexpr float cGetFontSize = 50.0f;

    std::uint64_t mOfflineProfit = 0; ///< coins that closing will credit

    /// The amount to pay, shown as "+" and the coin format.
    void SetOfflineProfit(std::uint64_t param);
    /// The video button: shows a rewarded video whose reward only marks the window completed. With
    /// no video ready nothing happens and the window stays as it is.
    void Koukoku();
    /// The take button: credits mOfflineProfit, resumes the game and removes the window.
    void Close() override;

    /// Set by a granted video reward: the window doubles the amount and closes on its next frame.
    bool Completed() const { return mIsCompleted; }
    /// Closed (paid) already, waiting to be removed at the end of the frame.
    bool IsClosed() const { return mClosed; }
    void SetCompleted(bool completed) { mIsCompleted = completed; }

    /// Layout references, set by the template.
    void SetLayout(engine::Label& title, engine::Label& get, engine::Label& profit, engine::Image& freeButton);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Label> mTitleText;
    engine::Ref<engine::Label> mGetText;
    engine::Ref<engine::Image> mFreeButton;
    engine::Ref<engine::Label> mProfit;
    bool mIsCompleted = false;
    bool mDoubled = false; ///< the reward's doubling was applied
    bool mClosed = false;
};
