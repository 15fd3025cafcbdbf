#pragma once

#include "engine/Ref.h"
#include "foundation/SceneSingleton.h"

#include <cstdint>
#include <string>

namespace engine {
class Image;
class Label;
class SceneObject;
} // namespace engine

/// The double-speed boost: every granted rewarded video adds 150 seconds during which all trains
/// run twice as fast (and each lap pays half, so income per second doubles). The manager counts
/// the time down, switches the yard's boost on and off, shows the state on the main screen's
/// double-speed button and saves the time left.
class SpeedUpManager : public SceneSingleton<SpeedUpManager> {
public:
    static constexpr float cRewardSeconds = 150.0f;  ///< added by each granted video
    static constexpr float cDevelopSeconds = 100.0f; ///< added by the development key P
    /// Most seconds that can be banked (a day, 576 videos). Far above anything a player watches,
    /// and low enough that the frame's 1/60 s still counts down a float accurately: near 2^18
    /// seconds the subtraction would round away and the boost would never end.
    static constexpr float cMaxRemainder = 86400.0f;
    static constexpr const char* cDevelopKey = "P";
    static constexpr const char* cRemainderKey = "mRemainder";
    static constexpr const char* cBoostKey = "mIsBoost";

    float mRemainder = 0.0f; ///< seconds of double speed left; never negative after a frame
    bool mIsBoost = false;   ///< double speed runs (time was left at the last frame)
    bool mBoost = false;     ///< this manager has switched the yard's boost on and not yet off
    bool mCutin = false;     ///< the speed x2 cut-in is due when the window closes

    /// Layout references, given by the scene before the first frame: the double-speed button's
    /// face and its countdown label.
    void SetLayout(engine::Image& speed2x, engine::Label& buffTime);
    /// The parent the cut-in is created under (above the yard and the HUD).
    void SetCutInRoot(engine::SceneObject& ui);

    /// The double-speed window's video button: shows a rewarded video whose reward adds 150
    /// seconds, closes the window and plays the cut-in. With no video ready nothing happens.
    /// Shows a video for more double speed; false when no video could be shown.
    bool SpeedUp();
    /// What a granted reward does (the receiver of SpeedUp's video).
    void Rewarded();
    /// Plays the speed x2 cut-in if time was just added.
    void CutIn();
    /// Adds seconds of double speed, up to cMaxRemainder.
    void AddTime(float seconds);
    /// Ends double speed: no time left, so the next frame switches the boost off (debug window).
    void SpeedUpOff() { mRemainder = 0.0f; }

    /// Writes the time left in whole seconds (truncated) and the running flag. Before the
    /// manager has loaded nothing is written: it holds defaults, not the player's game.
    void Save();
    /// Reads both saved values; a negative or absurd time is put right with an error line.
    void Load();
    bool IsLoaded() const { return mLoaded; }

    /// The remaining time as the player reads it: whole seconds, a started second counting as a
    /// whole one, so a fresh reward reads 150 and the last second reads 1 until the boost ends.
    static std::int32_t ShownSeconds(float remainder);
    /// "2:05" for 125 seconds: minutes, a colon and two-digit seconds.
    static std::string ButtonTime(std::int32_t seconds);
    /// The button's countdown as shown, or empty while it is hidden.
    std::string ButtonText() const;
    /// The whole seconds last shown on the button.
    std::int32_t Number() const { return mNumber; }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void ShowButton();

    engine::Ref<engine::SceneObject> mUI;
    engine::Ref<engine::Image> mSpeed2x;
    engine::Ref<engine::Label> mBuffTime;
    std::int32_t mNumber = 0;
    bool mLoaded = false;
};
