/*
 * Runs the profile window: two tabs, a name field edited through the platform's text input, and
 * the sound switches. OnFirstFrame fills the main tab, and OnFrame then refreshes the income and
 * follows the keyboard session. The buttons only open, finish or clear that session; the name is
 * saved in OnFrame once the session reports that it is done. mKeyboard holds the session number
 * and ties the two together, while ShowName draws the field for either case.
 */
#include "windows/Scene_PlayerProfile.h"

#include "economy/CoreEvents.h"
#include "economy/EconomyAssets.h"
#include "economy/GameManager.h"
#include "economy/ItemData.h"
#include "economy/UserData.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Slider.h"
#include "engine/TextInput.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "foundation/StringFormat.h"
#include "hud/SoundManager.h"
#include "windows/WindowsAssets.h"

#include <cmath>

namespace {

constexpr int cCaretBlinkFrames = 30; ///< the caret shows and hides every half second
const engine::Color cNameInk = engine::Color::Hex(0x1d2b53);
const engine::Color cPlaceholderInk = engine::Color::Hex(0x8a93ad);

// These helpers accept null, so a layout part that the template leaves out is skipped without a
// check at the call.
void SetSprite(engine::Image* image, const std::string& path) {
    if (image != nullptr) {
        image->SetSprite(image->GetEngine().GetResources().LoadSprite(path));
    }
}

void SetText(engine::Label* label, const std::string& text) {
    if (label != nullptr) {
        label->mText = text;
    }
}

void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

} // namespace

std::string Scene_PlayerProfile::RailText(std::int32_t /*id*/, float effect, bool japanese) {
    // The whole percentage the table means: 1.05 is 5 %, whatever single precision makes of it.
    return GameTextIn("profile.rail_effect", japanese, {StringFormat::Percent(effect * 100.0f - 100.0f)});
}

// Here the effect is the share of the price still to be paid, so the cut is what is missing from
// 100: 0.95 gives 5. The rail's effect is a factor above 1 and is counted the other way round.
std::string Scene_PlayerProfile::TicketText(std::int32_t /*id*/, float effect, bool japanese) {
    return GameTextIn("profile.ticket_effect", japanese, {StringFormat::Percent(100.0f - effect * 100.0f)});
}

// The two ends are tested first, so only volumes strictly between 0 and 1 become a number. That
// number is rounded, not cut: 0.304 reads 30% and 0.996 reads 100%.
std::string Scene_PlayerProfile::VolumeText(float volume) {
    if (volume >= 1.0f) {
        return GameText("profile.volume_on");
    }
    if (volume <= 0.0f) {
        return GameText("profile.volume_off");
    }
    // A volume the game does not set itself (a save written elsewhere) plays as it is.
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

engine::TextInput* Scene_PlayerProfile::Keyboard() const { return GetEngine().GetPlatform().GetTextInput(); }

void Scene_PlayerProfile::OnFirstFrame() {
    GameManager::Instance()->ChangeActive(false);
    mKeyboard = 0;
    SetMain();
    Initialize(true);
    SetText(mLayout.mTitleText, GameText("profile.title"));
    // The template's size must be kept before the first ShowName, which sets the label's size from
    // mNameFontSize; in the other order the name would be drawn at size 0.
    if (mLayout.mUserName != nullptr) {
        mNameFontSize = mLayout.mUserName->mFontSize;
    }
    ShowName();
    SetText(mLayout.mUserRank, std::to_string(UserData::Instance()->Rank()));
    ShowRail();
    ShowTicket();
    SetText(mLayout.mTotalProfit, StringFormat::FormatCoin(UserData::Instance()->TotalProfit()));
}

void Scene_PlayerProfile::ShowRail() {
    // The enum's number doubles as the item's ID in the catalogue, so the values of eRailState and
    // the item IDs have to stay in step. The same holds for eDisCount in ShowTicket.
    const eRailState rail = GameManager::Instance()->RailState();
    const ItemData* item =
        rail == eRailState::NONE ? nullptr : CoreEvents::Of(GetEngine()).FindItem(static_cast<std::int32_t>(rail));
    if (item == nullptr) {
        // A level that names no catalogue row can only come from a damaged save: shown as none.
        SetSprite(mLayout.mRailImg, WindowsAssets::cEmptySlotSprite);
        SetText(mLayout.mRailInfo, "");
        return;
    }
    SetSprite(mLayout.mRailImg, EconomyAssets::cItemSpriteFolder + item->mFileName);
    SetText(mLayout.mRailInfo, RailText(item->mID, item->mEffect, IsJapanese()));
}

void Scene_PlayerProfile::ShowTicket() {
    const eDisCount ticket = GameManager::Instance()->DisCount();
    const ItemData* item =
        ticket == eDisCount::NONE ? nullptr : CoreEvents::Of(GetEngine()).FindItem(static_cast<std::int32_t>(ticket));
    // Null stands for both cases, no ticket in force and an ID without an item; either way the
    // slot gets the empty picture and no text.
    if (item == nullptr) {
        SetSprite(mLayout.mTicketImg, WindowsAssets::cEmptySlotSprite);
        SetText(mLayout.mTicketInfo, "");
        return;
    }
    SetSprite(mLayout.mTicketImg, EconomyAssets::cItemSpriteFolder + item->mFileName);
    SetText(mLayout.mTicketInfo, TicketText(item->mID, item->mEffect, IsJapanese()));
}

void Scene_PlayerProfile::OnFrame() {
    if (MainLoop() == eWindowState::PLAY) {
        SetText(mLayout.mTotalProfit, StringFormat::FormatCoin(UserData::Instance()->TotalProfit()));
        // A second call of the income per second each frame: the buffs run down twice as fast
        // while the window is up, as they always have.
        SetText(mLayout.mSecondProfit,
                GameText("profile.income_per_second",
                         {StringFormat::FormatCoin(GameManager::Instance()->GetProfitAverage())}));
    }
    // Without a session the name field needs no redraw, so the rest of the frame is skipped.
    if (mKeyboard == 0) {
        return;
    }
    engine::TextInput* keyboard = Keyboard();
    if (keyboard == nullptr || keyboard->Session() != mKeyboard) {
        // The session now belongs to another user of the keyboard, so it is forgotten here without
        // a Release.
        mKeyboard = 0; // someone else opened the keyboard: this name was not confirmed
    } else if (keyboard->GetStatus() == engine::TextInput::Status::Done) {
        // Taken as typed, also when empty; the field then shows its placeholder.
        UserData::Instance()->SetUserName(keyboard->Text());
        engine::Log::Info("名前変更");
        keyboard->Release(mKeyboard);
        mKeyboard = 0;
    } else if (keyboard->GetStatus() != engine::TextInput::Status::Editing) {
        // A status other than Done or Editing ends the session without saving, and the old name
        // stays.
        keyboard->Release(mKeyboard);
        mKeyboard = 0;
    }
    // This also runs on the frame in which the session ended. mKeyboard is 0 by then, so ShowName
    // puts the field back to the saved name.
    ++mCaretFrames;
    ShowName();
}

// Covers a window that goes while the name is still being typed: the session is given back, and
// the typed text is dropped because only OnFrame saves it.
void Scene_PlayerProfile::OnDestroyed() {
    if (engine::TextInput* keyboard = Keyboard(); keyboard != nullptr && mKeyboard != 0) {
        keyboard->Release(mKeyboard);
    }
    mKeyboard = 0;
}

bool Scene_PlayerProfile::IsMainShown() const {
    return mLayout.mMainPanel != nullptr && mLayout.mMainPanel->IsActiveSelf();
}

// A session number alone is not enough: it must still be the keyboard's current one, and the
// keyboard must still be taking text. Callers may use Keyboard() without a null check once this
// returns true.
bool Scene_PlayerProfile::IsEditingName() const {
    const engine::TextInput* keyboard = Keyboard();
    return mKeyboard != 0 && keyboard != nullptr && keyboard->Session() == mKeyboard && keyboard->IsEditing();
}

// Needs mUserName to be set, as the label's bold flag goes into the measurement; ShowName calls it
// only after checking the label. Without a measured size, 5 characters at size 40 count as 5 * 40
// * 0.8 = 160 units.
float Scene_PlayerProfile::TextWidth(const std::string& text, float fontSize) const {
    if (text.empty()) {
        return 0.0f;
    }
    if (engine::TextMeasurer* measurer = GetEngine().GetPlatform().GetTextMeasurer()) {
        engine::DrawText probe;
        probe.text = text;
        probe.fontSize = fontSize;
        probe.bold = mLayout.mUserName->mBold;
        if (const auto size = measurer->Measure(probe)) {
            return size->x;
        }
    }
    return static_cast<float>(engine::TextInput::CountChars(text)) * fontSize * 0.8f; // no font: a fair guess
}

void Scene_PlayerProfile::ShowName() {
    engine::Label* name = mLayout.mUserName;
    if (name == nullptr) {
        return;
    }
    const bool editing = IsEditingName();
    SetShown(mLayout.mEditing, editing);
    if (!editing) {
        const std::string& saved = UserData::Instance()->UserName();
        // Names typed here are clean and short; one from a save written elsewhere is shown the
        // same way (its first characters, no control characters) and kept as it is.
        std::string shown = engine::TextInput::Clean(saved, cMaxNameChars);
        // Dots are added only when characters were cut. A saved name of exactly cMaxNameChars
        // clean characters has the same byte length after Clean and stays without them.
        if (engine::TextInput::CountChars(shown) == cMaxNameChars && shown.size() < saved.size()) {
            shown += "…";
        }
        name->mText = saved.empty() ? GameText("profile.no_name") : shown;
        name->mColor = saved.empty() ? cPlaceholderInk : cNameInk;
        name->mAlign = engine::TextAlign::Center;
        // The typing branch changes colour, alignment, shrinking and size, so each is set back
        // here.
        name->mShrinkToFit = true;
        name->mFontSize = mNameFontSize;
        SetShown(mLayout.mComposition != nullptr ? &mLayout.mComposition->Object() : nullptr, false);
        SetShown(mLayout.mCaret != nullptr ? &mLayout.mCaret->Object() : nullptr, false);
        return;
    }
    // Typing: the text from the field's left edge, the input method's unfinished text after it,
    // lighter and underlined, then the caret; all of it at three quarters of the name's size, or
    // smaller when that does not fit the field (16 of the widest characters).
    const engine::TextInput& keyboard = *Keyboard();
    float size = mNameFontSize * 0.75f;
    const float room = name->Transform().Size().x - cCaretRoom;
    // Typed and unfinished text are measured as one string, because they share the line and must
    // have the same size.
    const std::string all = keyboard.Text() + keyboard.Composition();
    if (const float wide = TextWidth(all, size); wide > room) {
        // The size is first scaled in proportion: at size 45, with 400 units of room and a text
        // 500 wide, it becomes 36. Glyph widths need not follow the size exactly, so the loop then
        // takes off single units while the text is still too wide.
        size = std::floor(size * room / wide);
        while (size > cSmallestTypedSize && TextWidth(all, size) > room) {
            size -= 1.0f;
        }
    }
    name->mText = keyboard.Text();
    name->mColor = cNameInk;
    name->mAlign = engine::TextAlign::Left;
    name->mShrinkToFit = false;
    name->mFontSize = size;
    // Takes the anchored position as the middle of the field: at x 0 and a width of 400 the text
    // starts at -200.
    const float left = name->Transform().AnchoredPosition().x - name->Transform().Size().x * 0.5f;
    const float typed = TextWidth(keyboard.Text(), size);
    // From here on end is the right edge of what has been placed so far; the composition moves it
    // on and the caret is set behind it.
    float end = left + typed;
    if (engine::Label* composition = mLayout.mComposition) {
        const bool composing = !keyboard.Composition().empty();
        composition->Object().SetActive(composing);
        if (composing) {
            composition->mText = keyboard.Composition();
            composition->mFontSize = size;
            const float width = TextWidth(keyboard.Composition(), size);
            engine::RectTransform& t = composition->Transform();
            // The box is 4 units wider than its text and starts at end. With end at 100 and a text
            // 60 wide, it is 64 wide, centred on 132, and reaches 164, which is the new end. The
            // underline keeps the bare 60.
            t.SetSize({width + 4.0f, t.Size().y});
            t.SetAnchoredPosition(engine::Vec2{end + width * 0.5f + 2.0f, t.AnchoredPosition().y});
            if (engine::Image* line = mLayout.mCompositionLine) {
                engine::RectTransform& u = line->Transform();
                u.SetSize({width, u.Size().y});
            }
            end += width + 4.0f;
        }
    }
    if (engine::Image* caret = mLayout.mCaret) {
        // Frames 0 to 29 show the caret, 30 to 59 hide it, and so on.
        caret->Object().SetActive((mCaretFrames / cCaretBlinkFrames) % 2 == 0);
        engine::RectTransform& t = caret->Transform();
        t.SetAnchoredPosition(engine::Vec2{end + 6.0f, t.AnchoredPosition().y});
    }
}

// On and off are separate pictures, and they differ by language, so both tabs get a new picture on
// every switch.
void Scene_PlayerProfile::SetMain() {
    SetShown(mLayout.mMainPanel, true);
    SetShown(mLayout.mConfigPanel, false);
    const bool japanese = IsJapanese();
    SetSprite(mLayout.mMainB, japanese ? WindowsAssets::cMainTabOnSprite : WindowsAssets::cMainTabOnEnglishSprite);
    SetSprite(mLayout.mConfigB,
              japanese ? WindowsAssets::cConfigTabOffSprite : WindowsAssets::cConfigTabOffEnglishSprite);
}

void Scene_PlayerProfile::SetConfig() {
    SetShown(mLayout.mMainPanel, false);
    SetShown(mLayout.mConfigPanel, true);
    const bool japanese = IsJapanese();
    SetSprite(mLayout.mMainB, japanese ? WindowsAssets::cMainTabOffSprite : WindowsAssets::cMainTabOffEnglishSprite);
    SetSprite(mLayout.mConfigB,
              japanese ? WindowsAssets::cConfigTabOnSprite : WindowsAssets::cConfigTabOnEnglishSprite);
    // Read again whenever the tab opens, so the switches show the volumes in force now.
    ShowVolumes();
}

void Scene_PlayerProfile::ShowVolumes() {
    const SoundManager& sound = *SoundManager::Instance();
    if (mLayout.mSliderBGM != nullptr) {
        mLayout.mSliderBGM->SetValue(sound.VolumeBGM());
    }
    if (mLayout.mSliderSE != nullptr) {
        mLayout.mSliderSE->SetValue(sound.VolumeSE());
    }
    SetText(mLayout.mBGMState, VolumeText(sound.VolumeBGM()));
    SetText(mLayout.mSEState, VolumeText(sound.VolumeSE()));
}

void Scene_PlayerProfile::InputUserName() {
    engine::TextInput* keyboard = Keyboard();
    if (keyboard == nullptr) {
        engine::Log::Error("no keyboard on this platform: the name stays");
        return;
    }
    if (IsEditingName()) {
        return; // already open
    }
    // Editing starts from the full saved name, not from the shortened text in the label. The
    // returned number is what later tells this session from one opened elsewhere.
    mKeyboard = keyboard->Begin(UserData::Instance()->UserName(), cMaxNameChars);
    if (mLayout.mUserName != nullptr) {
        keyboard->SetArea(mLayout.mUserName->Transform().WorldRect());
    }
    // Starting the count at 0 makes the caret visible as soon as the field opens.
    mCaretFrames = 0;
    ShowName();
}

// Saves nothing itself: the name is stored by OnFrame when it finds the session done.
void Scene_PlayerProfile::FinishUserName() {
    if (IsEditingName()) {
        Keyboard()->Finish();
    }
}

void Scene_PlayerProfile::ClearUserName() {
    if (IsEditingName()) {
        Keyboard()->Clear();
        // Redrawn at once, so the field does not show the old text until the next frame.
        ShowName();
    }
}

void Scene_PlayerProfile::BGM() {
    // The sound manager makes the change and returns the resulting volume; slider and caption both
    // use that value, so they cannot disagree. SE works the same way.
    const float volume = SoundManager::Instance()->BGM_ChangeVol();
    if (mLayout.mSliderBGM != nullptr) {
        mLayout.mSliderBGM->SetValue(volume);
    }
    SetText(mLayout.mBGMState, VolumeText(volume));
}

void Scene_PlayerProfile::SE() {
    const float volume = SoundManager::Instance()->SE_ChangeVol();
    if (mLayout.mSliderSE != nullptr) {
        mLayout.mSliderSE->SetValue(volume);
    }
    SetText(mLayout.mSEState, VolumeText(volume));
}

void Scene_PlayerProfile::Close() {
    // Undoes the ChangeActive(false) of OnFirstFrame; without it the game would stay paused after
    // the window is gone.
    GameManager::Instance()->ChangeActive(true);
    SceneBase::Close(); // the keyboard is released as the window goes
}
