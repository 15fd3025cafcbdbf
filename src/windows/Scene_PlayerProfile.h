#pragma once

#include "economy/UserData.h"
#include "engine/Ref.h"
#include "windows/SceneBase.h"

#include <cstdint>
#include <string>

namespace engine {
class Image;
class Label;
class SceneObject;
class Slider;
class TextInput;
} // namespace engine

/// The player's profile on a main tab (name, rank, the rail upgrade and discount ticket in force,
/// income per second, total income) and the two sound switches on a settings tab. The name is
/// changed through the platform's keyboard; a sound switch takes effect at once and is saved with
/// the next save of the game. The yard is paused while the window is up.
class Scene_PlayerProfile : public SceneBase {
public:
    /// The two tabs; the window does not keep which one is shown, its panels say it.
    enum class eKind { MAIN = 0, CONFIG = 1 };

    /// Longest name, in characters: what the name field shows in one line at its font size.
    static constexpr std::size_t cMaxNameChars = UserData::cMaxNameChars;
    /// Reference units kept after the typed text for the caret.
    static constexpr float cCaretRoom = 20.0f;
    /// The typed name is never drawn smaller than this, in reference units.
    static constexpr float cSmallestTypedSize = 30.0f;

    /// Layout references, set by the template. All are parts of the window, so they live as long as it.
    struct Layout {
        engine::Label* mTitleText = nullptr;
        engine::Image* mMainB = nullptr; ///< the main tab's picture
        engine::SceneObject* mMainPanel = nullptr;
        engine::Label* mUserName = nullptr;
        engine::Label* mUserRank = nullptr;
        engine::Image* mRailImg = nullptr;
        engine::Label* mRailInfo = nullptr;
        engine::Image* mTicketImg = nullptr;
        engine::Label* mTicketInfo = nullptr;
        engine::Label* mSecondProfit = nullptr; ///< income per second
        engine::Label* mTotalProfit = nullptr;
        engine::Label* mProfitSecond = nullptr; ///< the caption of the income per second; the template writes it
        engine::Image* mConfigB = nullptr;      ///< the settings tab's picture
        engine::SceneObject* mConfigPanel = nullptr;
        engine::Slider* mSliderBGM = nullptr;
        engine::Slider* mSliderSE = nullptr;
        engine::Label* mBGMState = nullptr; ///< "ON" / "OFF" on the music switch
        engine::Label* mSEState = nullptr;
        // The name field while the keyboard is open.
        engine::Label* mComposition = nullptr;     ///< the input method's unfinished text, after the typed text
        engine::Image* mCompositionLine = nullptr; ///< underlines the unfinished text
        engine::Image* mCaret = nullptr;
        engine::SceneObject* mEditing = nullptr; ///< the hint and the done button, shown while typing
    };

    void SetLayout(const Layout& layout) { mLayout = layout; }

    // Bound to the window's buttons ---------------------------------------------------------
    /// Shows the main tab.
    void SetMain();
    /// Shows the settings tab with the switches at the current volumes.
    void SetConfig();
    /// Opens the keyboard on the current name.
    void InputUserName();
    /// The keyboard's done key, for players without a keyboard of their own.
    void FinishUserName();
    /// Empties the name being typed (the field's clear button).
    void ClearUserName();
    /// Toggles the music between on and off.
    void BGM();
    /// Toggles the sound effects between on and off.
    void SE();
    /// Resumes the yard and removes the window (an open keyboard is cancelled).
    void Close() override;

    bool IsMainShown() const;
    /// True while the keyboard opened by this window is taking the name.
    bool IsEditingName() const;
    const Layout& GetLayout() const { return mLayout; }

    /// The rail upgrade's text: the income increase in per cent, "収益5%アップ" / "Income 5% UP!",
    /// to the nearest tenth of a per cent (StringFormat::Percent), as the shop writes it.
    static std::string RailText(std::int32_t id, float effect, bool japanese);
    /// The discount ticket's text: the price cut in per cent, "全電車5%オフ" / "Train 5% OFF".
    static std::string TicketText(std::int32_t id, float effect, bool japanese);
    /// A switch's caption for a volume: ON at 1, OFF at 0, a share in between ("30%").
    static std::string VolumeText(float volume);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::TextInput* Keyboard() const;
    /// The name field: the saved name, or while typing the typed text, the composition and the caret.
    void ShowName();
    void ShowRail();
    void ShowTicket();
    void ShowVolumes();
    /// Width of `text` in the name label's font, in the label's units.
    float TextWidth(const std::string& text, float fontSize) const;

    Layout mLayout;
    int mKeyboard = 0;       ///< the keyboard session this window opened, 0 when none is open
    int mCaretFrames = 0;    ///< frames since the caret blinked
    float mNameFontSize = 0; ///< the name label's size from the template
};
