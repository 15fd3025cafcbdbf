/*
 * Carries out the developer controls by passing them to the yard, the wallet, the user data or the
 * shared debug actions, and keeps only the toggles and the typing state itself. Text typed on the
 * platform keyboard is copied into a field's label frame by frame, and the operations parse it
 * from that label when pressed. mKeyboard names the keyboard session this window began, and it
 * decides whether the keyboard's text may be taken. Saving a replay finishes in a callback after
 * the tick, by which time the window may be gone.
 */
#include "windows/Scene_DebugWindow.h"

#include "windows/DebugActions.h"

#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SessionRecorder.h"
#include "engine/TextInput.h"
#include "foundation/GameText.h"
#include "hud/Toast.h"
#include "windows/SceneManagers.h"
#include "yard/TrainManager.h"
#include "yard/eTrainState.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

/// `value` more on `base`, stopping at the largest 32-bit amount instead of wrapping.
std::int32_t SaturatingAdd(std::int32_t base, std::int32_t value) {
    // Subtracting from the maximum keeps the check itself from overflowing, which needs a `value`
    // of zero or more. With 100 to add, 2147483547 is the last base that is added in full.
    if (base > std::numeric_limits<std::int32_t>::max() - value) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return base + value;
}

} // namespace

std::optional<std::uint64_t> Scene_DebugWindow::ParseUnsigned(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12a" parses as 12 and is refused
    // only because `rest` is not at the end. A number too large for the type comes back as an
    // error.
    if (text.empty() || error != std::errc() || rest != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> Scene_DebugWindow::ParseInt(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // The signed type lets a leading minus through: "-5" gives -5, while "2147483648" is out of
    // range and gives nothing.
    if (text.empty() || error != std::errc() || rest != end) {
        return std::nullopt;
    }
    return value;
}

std::string Scene_DebugWindow::StageName(std::int32_t index) {
    // An index outside 1 to 4 reads as the choice by the highest train.
    if (index <= 0 || index >= cStageChoices) {
        return GameText("debug.by_highest");
    }
    return "bg0" + std::to_string(index);
}

// The window -------------------------------------------------------------------------------

void Scene_DebugWindow::OnFirstFrame() {
    Initialize(true);
    // Puts the starting values on the captions; after this only ToggleRare and NextStage refresh
    // them.
    ShowToggles();
}

void Scene_DebugWindow::OnFrame() {
    MainLoop();
    if (mKeyboard == 0) {
        return;
    }
    engine::TextInput* keyboard = Keyboard();
    // Session numbers tell this window's typing from another's. Nothing is released here, as the
    // running session is not ours.
    if (keyboard == nullptr || keyboard->Session() != mKeyboard) {
        mKeyboard = 0; // someone else opened the keyboard: the field keeps its text
        return;
    }
    if (keyboard->GetStatus() == engine::TextInput::Status::Editing) {
        // The label follows the keyboard while typing goes on, so an operation pressed before
        // confirming already sees the text of the last frame.
        SetField(mEditing, keyboard->Text());
        return;
    }
    // Whatever is neither Editing nor Done counts as a cancel.
    if (keyboard->GetStatus() != engine::TextInput::Status::Done) {
        SetField(mEditing, mBeforeEdit); // cancelled: the field gets its old text back
    } else {
        SetField(mEditing, keyboard->Text());
    }
    // Released only after the final text has been read; the zero then makes later frames return
    // early.
    keyboard->Release(mKeyboard);
    mKeyboard = 0;
}

void Scene_DebugWindow::OnDestroyed() {
    // The window can be closed in the middle of typing, and OnFrame will not run again to end the
    // session.
    if (engine::TextInput* keyboard = Keyboard(); keyboard != nullptr && mKeyboard != 0) {
        keyboard->Release(mKeyboard);
    }
    mKeyboard = 0;
}

// May be null, so callers check before use.
engine::TextInput* Scene_DebugWindow::Keyboard() const { return GetEngine().GetPlatform().GetTextInput(); }

engine::Label* Scene_DebugWindow::FieldLabel(eField field) const {
    return field == eField::TRAIN_ID ? mLayout.mInputTrainID : mLayout.mInputExp;
}

std::string Scene_DebugWindow::FieldText(eField field) const {
    const engine::Label* label = FieldLabel(field);
    // A missing label reads as empty text, which both parsers refuse, so nothing is paid or
    // created from it.
    return label != nullptr ? label->mText : std::string();
}

void Scene_DebugWindow::SetField(eField field, const std::string& text) {
    if (engine::Label* label = FieldLabel(field)) {
        label->mText = text;
    }
}

std::optional<Scene_DebugWindow::eField> Scene_DebugWindow::EditedField() const {
    const engine::TextInput* keyboard = Keyboard();
    // A session that has ended but that OnFrame has not yet picked up does not count as editing.
    if (mKeyboard != 0 && keyboard != nullptr && keyboard->Session() == mKeyboard && keyboard->IsEditing()) {
        return mEditing;
    }
    return std::nullopt;
}

void Scene_DebugWindow::EditField(eField field) {
    engine::TextInput* keyboard = Keyboard();
    if (keyboard == nullptr) {
        engine::Log::Error("no keyboard on this platform: the field stays");
        return;
    }
    // Tapping EXP while TRAIN_ID is being typed stores the text in TRAIN_ID and ends that session
    // before a new one begins. With no field being edited, both branches are passed over.
    if (const std::optional<eField> edited = EditedField(); edited && *edited != field) {
        keyboard->Finish(); // moving to the other field keeps what was typed in this one
        SetField(*edited, keyboard->Text());
        keyboard->Release(mKeyboard);
        mKeyboard = 0;
    } else if (edited) {
        return; // already typing here
    }
    mEditing = field;
    // Must be copied before typing starts: the session begins empty, and OnFrame then overwrites
    // the label with the keyboard's text.
    mBeforeEdit = FieldText(field);
    mKeyboard = keyboard->Begin("", cMaxInputChars); // a new number replaces the old one
}

void Scene_DebugWindow::ShowToggles() {
    if (mLayout.mRareState != nullptr) {
        mLayout.mRareState->mText = mRareToggle ? GameText("debug.rare_on") : GameText("debug.rare_off");
    }
    if (mLayout.mStageChoice != nullptr) {
        mLayout.mStageChoice->mText = StageName(mStage);
    }
}

void Scene_DebugWindow::ToggleRare() {
    mRareToggle = !mRareToggle;
    ShowToggles();
}

void Scene_DebugWindow::NextStage() {
    mStage = (mStage + 1) % cStageChoices;
    ShowToggles();
}

// The operations ----------------------------------------------------------------------------

void Scene_DebugWindow::Debug_AddCoin() { GameManager::Instance()->AddCoin(cDebugCoin); }

void Scene_DebugWindow::Debug_Drone() { DebugActions::Of(GetEngine()).Run(DebugActions::cDrone); }

void Scene_DebugWindow::Debug_ResetHighestTrain() { TrainManager::Instance()->DebugResetHighest(); }

void Scene_DebugWindow::Debug_AllDestroy() { TrainManager::Instance()->AllDestroy(); }

void Scene_DebugWindow::Debug_Stage() {
    GameManager& wallet = *GameManager::Instance();
    // Choice 0 has no name of its own and follows the highest train. The others build the same
    // string that StageName shows, so the two must change together.
    if (mStage == 0) {
        wallet.SetBG(TrainManager::Instance()->HighestTrain());
    } else {
        wallet.SetBG("bg0" + std::to_string(mStage));
    }
}

void Scene_DebugWindow::Debug_SpeedUpOff() { DebugActions::Of(GetEngine()).Run(DebugActions::cSpeedUpOff); }

void Scene_DebugWindow::Debug_AddBonusCount() { DebugActions::Of(GetEngine()).Run(DebugActions::cAddBonusCount); }

void Scene_DebugWindow::Debug_AddExp() {
    const std::optional<std::uint64_t> value = ParseUnsigned(FieldText(eField::EXP));
    // Only refused text is cleared; an accepted amount stays in the field and can be paid again.
    if (!value) {
        SetField(eField::EXP, "");
        return;
    }
    UserData::Instance()->AddExp(*value);
}

void Scene_DebugWindow::Debug_CreateTrain() {
    const bool rare = mRareToggle;
    const std::optional<std::int32_t> id = ParseInt(FieldText(eField::TRAIN_ID));
    TrainManager& yard = *TrainManager::Instance();
    // The parse is tested first, so `*id` is read only when there is a number. Zero and negative
    // numbers do parse; the catalogue lookup decides on them.
    if (!id || yard.GetTrainData(*id) == nullptr) {
        engine::Log::Info("ID不適正");
        SetField(eField::TRAIN_ID, "");
        return;
    }
    engine::Log::Info(rare ? "レア: true" : "レア: false");
    yard.CreateTrain(*id, rare, eTrainState::BOX); // a full yard makes nothing
}

void Scene_DebugWindow::Debug_AddMedal() {
    const UserData& user = *UserData::Instance();
    // AddMedal takes a difference, so the sum is capped first and the present count taken off
    // again. At 2147483600 medals the sum stops at 2147483647 and 47 are added instead of 100.
    GameManager::Instance()->AddMedal(SaturatingAdd(user.Medal(), cDebugMedals) - user.Medal());
}

void Scene_DebugWindow::Debug_AddExchangeCoin() {
    GameManager& wallet = *GameManager::Instance();
    // A counter below zero is raised to 0 first, so -50 becomes 100000 and not 99950.
    wallet.SetCoin(SaturatingAdd(std::max(wallet.Coin(), 0), cDebugExchangeCoin));
}

void Scene_DebugWindow::OpenLicense() { SceneManagers::Instance()->License(); }

void Scene_DebugWindow::OpenMedalExchange() { SceneManagers::Instance()->MedalExchange(); }

void Scene_DebugWindow::SaveReplay() {
    engine::SessionRecorder* recorder = engine::SessionRecorder::Active();
    if (recorder == nullptr) {
        Tell(GameText("debug.replay_failed") + " the session is not being recorded");
        return;
    }
    // Taken once the tick is over, so that the copy ends in a whole tick whose state it checks.
    recorder->SnapshotAfterTick([self = engine::Ref<Scene_DebugWindow>(*this)](const std::string& script) {
        // Runs after the tick, so it uses no member directly: the engine comes from Current(), and
        // the window is reached only through the Ref, once that is found to be alive.
        engine::Engine& engine = engine::Engine::Current();
        std::string line;
        const std::string name = "replay.script";
        if (engine.GetPlatform().OfferDownload(name, script)) {
            line = GameText("debug.replay_offered") + " " + name;
        } else {
            std::string error;
            const std::filesystem::path path = WriteReplay(engine.DataFolder() / "replays", script, error);
            // An empty path is WriteReplay's sign of failure, and `error` then holds the reason.
            line = path.empty() ? GameText("debug.replay_failed") + " " + error
                                : GameText("debug.replay_saved") + " " + path.string();
        }
        if (Scene_DebugWindow* window = self.Get()) {
            window->Tell(line);
        } else {
            engine::Log::Info(line);
        }
    });
}

std::filesystem::path Scene_DebugWindow::WriteReplay(const std::filesystem::path& folder, const std::string& script,
                                                     std::string& error) {
    std::error_code ec;
    // A folder that already exists is not an error here, so first and later saves take the same
    // way.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return {};
    }
    for (int number = 1; number <= cMostReplays; ++number) {
        const std::filesystem::path path = folder / ("replay-" + std::to_string(number) + ".script");
        // "x": made new or not at all, so no replay is ever written over.
        std::FILE* file = std::fopen(path.c_str(), "wbx");
        if (file == nullptr) {
            // Only a name already taken leads on to the next number. Another failure, such as a
            // missing permission, ends the search at once.
            if (errno == EEXIST) {
                continue;
            }
            error = "cannot write " + path.string() + ": " + std::strerror(errno);
            return {};
        }
        const bool written = std::fwrite(script.data(), 1, script.size(), file) == script.size();
        // fclose may change errno, so the reason for a short write is put aside first.
        const int saved = errno;
        // fclose writes out what is still buffered, so a full disk may show only here. It stands
        // first in the condition so that the file is closed after a short write too.
        if (std::fclose(file) != 0 || !written) {
            error = "cannot write " + path.string() + ": " + std::strerror(written ? errno : saved);
            // Removes the incomplete file, which would otherwise pass for a replay and keep its
            // number taken.
            std::filesystem::remove(path, ec);
            return {};
        }
        return path;
    }
    error = "the folder " + folder.string() + " already holds " + std::to_string(cMostReplays) + " replays";
    return {};
}

void Scene_DebugWindow::Tell(const std::string& line) {
    // The line is not part of the game's state: a replay of this session saves its own copy
    // elsewhere.
    engine::Log::Info(line);
    // Without a panel the line still reaches the log.
    if (engine::SceneObject* panel = mPanel.Get()) {
        Toast::Show(*panel, line, {0.0f, -600.0f});
    }
}
