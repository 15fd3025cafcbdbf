#pragma once

#include "engine/Ref.h"
#include "windows/SceneBase.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Label;
class TextInput;
} // namespace engine

/// The developer tools' window: controls that change the game directly (coins, experience, a
/// train, the drone, the yard, the background, double speed, the drone prize count), and the
/// openers of the notices window and the medal exchange, and "save replay". Only reachable in
/// developer mode. It neither changes the scene state nor pauses the yard.
class Scene_DebugWindow : public SceneBase {
public:
    static constexpr std::uint64_t cDebugCoin = 10'000'000'000ull; ///< what Debug_AddCoin pays, before the factor
    static constexpr std::int32_t cDebugMedals = 100;              ///< medals Debug_AddMedal adds
    static constexpr std::int32_t cDebugExchangeCoin = 100'000;    ///< what Debug_AddExchangeCoin adds to the counter
    static constexpr std::int32_t cStageChoices = 5;               ///< "by the highest train", then bg01..bg04
    static constexpr std::size_t cMaxInputChars = 20;              ///< enough for any 64-bit number
    static constexpr int cMostReplays = 9999;                      ///< replays "save replay" numbers in one folder

    /// The two text fields of the window.
    enum class eField { TRAIN_ID, EXP };

    /// Layout references, set by the template.
    struct Layout {
        engine::Label* mInputTrainID = nullptr; ///< the train identifier typed
        engine::Label* mInputExp = nullptr;     ///< the experience amount typed
        engine::Label* mRareState = nullptr;    ///< the rare toggle's caption
        engine::Label* mStageChoice = nullptr;  ///< the background choice shown
    };
    void SetLayout(const Layout& layout) { mLayout = layout; }

    // The operations, one per control ------------------------------------------------------
    void Debug_AddCoin();
    void Debug_Drone();
    void Debug_ResetHighestTrain();
    void Debug_AllDestroy();
    /// Choice 0: the background of the highest train reached; choice v: "bg0" followed by v.
    void Debug_Stage();
    void Debug_SpeedUpOff();
    void Debug_AddBonusCount();
    /// Pays the experience typed; a text that is not an unsigned 64-bit number empties the field.
    void Debug_AddExp();
    /// A box of the train typed (rare with the toggle) on the lowest free slot; a text that is
    /// not a train of the catalogue logs "ID不適正" and empties the field.
    void Debug_CreateTrain();
    void Debug_AddMedal();
    /// Fills the medal exchange's separate coin counter, which nothing else fills.
    void Debug_AddExchangeCoin();
    void ToggleRare();
    /// The next background choice of the drop-down (after the last, the first again).
    void NextStage();
    /// Opens the keyboard on an empty field; the typed text stays in it when it is confirmed, and
    /// the old text comes back when typing is cancelled.
    void EditField(eField field);
    void OpenLicense();
    void OpenMedalExchange();
    /// The session so far, as a replay, once this tick is over: offered as a download where the
    /// platform offers files, else written as a new file of the data folder's "replays" (never
    /// over another). Where it went, or why it could not, is told on screen and in the log.
    void SaveReplay();
    /// Writes `script` as the first free "replay-N.script" of `folder` (made when missing),
    /// never over a file that is there: the path, or empty with `error` set.
    static std::filesystem::path WriteReplay(const std::filesystem::path& folder, const std::string& script,
                                             std::string& error);

    bool Rare() const { return mRareToggle; }
    std::int32_t StageIndex() const { return mStage; }
    std::string FieldText(eField field) const;
    /// The field whose text the keyboard is taking, if any.
    std::optional<eField> EditedField() const;
    /// What a choice of the drop-down reads ("bg02"; choice 0 by the highest train).
    static std::string StageName(std::int32_t index);
    /// The text as a whole unsigned 64-bit decimal number (digits only, no sign or spaces).
    static std::optional<std::uint64_t> ParseUnsigned(const std::string& text);
    /// The text as a whole 32-bit decimal number (an optional minus, then digits).
    static std::optional<std::int32_t> ParseInt(const std::string& text);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    engine::TextInput* Keyboard() const;
    engine::Label* FieldLabel(eField field) const;
    void SetField(eField field, const std::string& text);
    void ShowToggles();
    void Tell(const std::string& line);

    Layout mLayout;
    bool mRareToggle = false;
    std::int32_t mStage = 0;
    int mKeyboard = 0; ///< the keyboard session of the field being typed, 0 when none
    eField mEditing = eField::TRAIN_ID;
    std::string mBeforeEdit; ///< the edited field's text before typing, back on cancel
};
