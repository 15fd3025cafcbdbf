/*
 * Builds the profile window: a veil, a panel with title, close button and two tabs, and two pages
 * lying in the same place, of which the main one starts visible. The builders pass one Layout
 * struct along and store in it each label, image and node that the window changes later. Taps are
 * bound to member functions of the window component, so it is added before the controls, and the
 * finished struct is handed over at the end.
 */
#include "windows/ProfileTemplates.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Slider.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "hud/attach_button.h"
#include "windows/SceneManagers.h"
#include "windows/Scene_PlayerProfile.h"
#include "windows/WindowParts.h"
#include "windows/WindowsAssets.h"

using engine::Color;
using engine::Layout;
using engine::SceneObject;
using engine::Vec2;
using WindowParts::cInk;
using WindowParts::cOutline;

namespace {

// Rows on the main page are 160 apart and 130 high, which leaves gaps of 30. The lowest is centred
// at -560 and ends at -625, within the panel's lower edge at -700.
constexpr Vec2 cPanelSize{940.0f, 1400.0f};
constexpr Vec2 cRowSize{800.0f, 130.0f};
constexpr Vec2 cTabSize{420.0f, 110.0f};
constexpr Vec2 cSwitchSize{300.0f, 100.0f};
const Color cCaptionInk = Color::Hex(0x5a6485); ///< the row captions, quieter than the values

// The shared WindowParts::Caption takes no text, so this wrapper sets it afterwards. Labels that
// the window fills in later are made with an empty string.
engine::Label& Caption(SceneObject& parent, const std::string& name, const std::string& text, float size, Color color,
                       Vec2 at, Vec2 box, engine::TextAlign align = engine::TextAlign::Center) {
    engine::Label& label = WindowParts::Caption(parent, name, size, color, at, box, align);
    label.mText = text;
    return label;
}

/// Makes `face` a button that calls `onClick` on the window while the window exists.
engine::Button& Bind(engine::Image& face, Scene_PlayerProfile& window, void (Scene_PlayerProfile::*onClick)()) {
    return WindowParts::Bind(attach_button::AddButtonTo(face.Object()), window, onClick);
}

/// A tab: its picture (set by the window) with the page's name on it.
engine::Image& Tab(SceneObject& parent, const std::string& name, Vec2 at, const std::string& caption) {
    // The sprite is left empty here because it depends on which page is shown. The caption sits 20
    // right of the tab's centre.
    engine::Image& tab = Layout::Picture(parent, name, "", at, cTabSize);
    engine::Label& label =
        Caption(tab.Object(), "Caption", caption, 48.0f, Color::White(), {20.0f, 2.0f}, {300.0f, 70.0f});
    label.mOutline = cOutline.WithAlpha(0.9f);
    return tab;
}

/// A row of the main tab: a plate with the caption on its left.
SceneObject& Row(SceneObject& parent, const std::string& name, float y, const std::string& caption) {
    // All places in a row are relative to its centre. The caption covers x from -360 to -130, a
    // picture at -60 covers -118 to -2, and a value at 200 covers 30 to 370, so the three do not
    // overlap.
    engine::Image& plate = Layout::Picture(parent, name, WindowsAssets::cProfileRowSprite, {0.0f, y}, cRowSize);
    plate.mPreserveAspect = false;
    Caption(plate.Object(), "Caption", caption, 40.0f, cCaptionInk, {-245.0f, 0.0f}, {230.0f, 60.0f},
            engine::TextAlign::Left);
    return plate.Object();
}

/// A sound switch: a track whose fill shows the volume, its state written on it.
engine::Slider& Switch(SceneObject& parent, const std::string& name, Vec2 at, engine::Label*& state,
                       Scene_PlayerProfile& window, void (Scene_PlayerProfile::*onClick)()) {
    // The frame carries both the slider and the button, so a tap on the track calls `onClick`. The
    // state label is returned through the reference `state`, which points the caller's layout
    // field at it, while the slider is the return value.
    engine::Image& frame = Layout::Picture(parent, name, WindowsAssets::cSwitchFrameSprite, at, cSwitchSize);
    frame.mPreserveAspect = false;
    engine::Slider& slider = frame.Object().AddComponent<engine::Slider>();
    engine::Image& fill = Layout::Picture(frame.Object(), "Fill", WindowsAssets::cSwitchFillSprite, {}, cSwitchSize);
    fill.mPreserveAspect = false;
    slider.SetFill(fill);
    // Made after the fill so that the text lies over it.
    state = &Caption(frame.Object(), "State", "", 48.0f, Color::White(), {0.0f, 2.0f}, {240.0f, 70.0f});
    state->mOutline = cOutline.WithAlpha(0.85f);
    Bind(frame, window, onClick);
    return slider;
}

// Fills in the main page's part of `layout`. The nodes for typing are built here too but switched
// off, so the page starts in its plain, non-editing look.
void BuildMainTab(SceneObject& p, Scene_PlayerProfile& window, Scene_PlayerProfile::Layout& layout) {
    SceneObject& main = Layout::Node(p, "MainPanel", {}, cPanelSize);
    layout.mMainPanel = &main;

    // The name: a field that opens the keyboard, and what shows while typing.
    Caption(main, "NameCaption", GameText("profile.name_caption"), 40.0f, cCaptionInk, {-250.0f, 372.0f},
            {300.0f, 56.0f}, engine::TextAlign::Left);
    engine::Image& field =
        Layout::Picture(main, "ProfileName", WindowsAssets::cNameFieldSprite, {0.0f, 280.0f}, {800.0f, 120.0f});
    field.mPreserveAspect = false;
    Bind(field, window, &Scene_PlayerProfile::InputUserName);
    SceneObject& f = field.Object();
    layout.mUserName = &Caption(f, "UserName", "", 60.0f, cInk, {-30.0f, 0.0f}, {680.0f, 90.0f});
    // The text still being composed by the keyboard has its own label, in another colour and
    // smaller than the name, so it can be told from what is already entered.
    engine::Label& composition = Caption(f, "Composition", "", 45.0f, Color::Hex(0x4a78c8), {0.0f, 0.0f},
                                         {100.0f, 90.0f}, engine::TextAlign::Left);
    // Without shrinking, the composition keeps its letter size of 45 even when it grows wider than
    // its box of 100.
    composition.mShrinkToFit = false;
    layout.mComposition = &composition;
    // The underline is a child of the composition label, so switching that label off hides both.
    // The caret is a child of the field and has to be switched separately.
    layout.mCompositionLine =
        &Layout::Panel(composition.Object(), "Underline", Color::Hex(0x4a78c8), {0.0f, -30.0f}, {100.0f, 4.0f});
    composition.Object().SetActive(false);
    layout.mCaret = &Layout::Panel(f, "Caret", cInk, {0.0f, 0.0f}, {5.0f, 62.0f});
    layout.mCaret->Object().SetActive(false);
    Layout::Picture(f, "Pencil", WindowsAssets::cEditIconSprite, {350.0f, 0.0f}, {72.0f, 72.0f});

    // Groups what is needed only while typing, so one SetActive call shows or hides the hint, the
    // done button and the clear button together.
    SceneObject& editing = Layout::Node(main, "Editing", {0.0f, 185.0f}, {800.0f, 70.0f});
    // The keys' hint only where a keyboard is; on a phone the done button and the on-screen
    // keyboard's own keys are all there is.
    if (main.GetEngine().GetPlatform().HasKeyboard()) {
        Caption(editing, "Hint", GameText("profile.name_hint"), 34.0f, cCaptionInk, {-110.0f, 0.0f}, {560.0f, 56.0f},
                engine::TextAlign::Left);
    }
    engine::Image& done =
        Layout::Picture(editing, "NameDone", WindowsAssets::cGreenButtonSprite, {300.0f, 0.0f}, {200.0f, 70.0f});
    done.mPreserveAspect = false;
    Caption(done.Object(), "Caption", GameText("profile.name_done"), 40.0f, Color::White(), {0.0f, 3.0f},
            {170.0f, 56.0f})
        .mOutline = cOutline.WithAlpha(0.8f);
    Bind(done, window, &Scene_PlayerProfile::FinishUserName);
    // Over the pencil at the field's right end while typing.
    Bind(Layout::Picture(editing, "NameClear", WindowsAssets::cClearIconSprite, {350.0f, 95.0f}, {72.0f, 72.0f}),
         window, &Scene_PlayerProfile::ClearUserName);
    // Places in this node are offset by its own y of 185. The clear button at {350, 95} therefore
    // lies at {350, 280} on the page, exactly where the field at y 280 has its pencil.
    editing.SetActive(false);
    layout.mEditing = &editing;

    SceneObject& rank = Row(main, "RankRow", 80.0f, GameText("profile.rank"));
    engine::Image& badge =
        Layout::Picture(rank, "RankBadge", WindowsAssets::cRankBadgeSprite, {230.0f, 0.0f}, {120.0f, 120.0f});
    layout.mUserRank = &Caption(badge.Object(), "UserRank", "", 56.0f, Color::White(), {0.0f, 0.0f}, {110.0f, 80.0f});
    layout.mUserRank->mOutline = cOutline;

    // The picture has no sprite and the text is empty at this point; both are kept in the layout
    // for the window to set. The ticket row below works the same way.
    SceneObject& rail = Row(main, "RailRow", -80.0f, GameText("profile.rail"));
    layout.mRailImg = &Layout::Picture(rail, "RailImg", "", {-60.0f, 0.0f}, {116.0f, 116.0f});
    layout.mRailInfo = &Caption(rail, "RailInfo", "", 44.0f, cInk, {200.0f, 0.0f}, {340.0f, 70.0f});

    SceneObject& ticket = Row(main, "TicketRow", -240.0f, GameText("profile.ticket"));
    layout.mTicketImg = &Layout::Picture(ticket, "TicketImg", "", {-60.0f, 0.0f}, {116.0f, 116.0f});
    layout.mTicketInfo = &Caption(ticket, "TicketInfo", "", 44.0f, cInk, {200.0f, 0.0f}, {340.0f, 70.0f});

    SceneObject& income = Row(main, "IncomeRow", -400.0f, "");
    // The caption of this row is kept in the layout as well, but Row returns only the plate, so
    // the label is fetched by its child name. Row must go on naming that child "Caption", because
    // the result of Find is used without a test.
    layout.mProfitSecond = income.Transform().Find("Caption")->Object().GetComponent<engine::Label>();
    layout.mProfitSecond->mText = GameText("profile.income_per_second_caption");
    Layout::Picture(income, "Coin", WindowsAssets::cCoinIconSprite, {-20.0f, 0.0f}, {56.0f, 56.0f});
    layout.mSecondProfit =
        &Caption(income, "SecondProfit", "", 50.0f, Color::Hex(0xb8860b), {200.0f, 0.0f}, {340.0f, 70.0f});

    SceneObject& total = Row(main, "TotalRow", -560.0f, GameText("profile.total_income"));
    Layout::Picture(total, "Coin", WindowsAssets::cCoinIconSprite, {-20.0f, 0.0f}, {56.0f, 56.0f});
    layout.mTotalProfit =
        &Caption(total, "TotalProfit", "", 50.0f, Color::Hex(0xb8860b), {200.0f, 0.0f}, {340.0f, 70.0f});
}

// Builds the settings page over the same area as the main page, with one switch each for music and
// sound effects.
void BuildConfigTab(SceneObject& p, Scene_PlayerProfile& window, Scene_PlayerProfile::Layout& layout) {
    SceneObject& config = Layout::Node(p, "ConfigPanel", {}, cPanelSize);
    layout.mConfigPanel = &config;
    Caption(config, "SoundCaption", GameText("profile.sound"), 44.0f, cCaptionInk, {-250.0f, 385.0f}, {300.0f, 60.0f},
            engine::TextAlign::Left);
    // The row's own caption is left empty because an icon takes its place at the left. The name is
    // a separate label further right, from x -240 to 20, between the icon ending at -265 and the
    // switch starting at 70.
    SceneObject& music = Row(config, "BGMRow", 260.0f, "");
    // Row makes plates 130 high, so the height is raised here. At y 260 and 60 the two plates
    // cover 180 to 340 and -20 to 140, which leaves 40 between them.
    music.Transform().SetSize({800.0f, 160.0f});
    Layout::Picture(music, "Icon", WindowsAssets::cMusicIconSprite, {-320.0f, 0.0f}, {110.0f, 110.0f});
    Caption(music, "Name", GameText("profile.music"), 48.0f, cInk, {-110.0f, 0.0f}, {260.0f, 70.0f},
            engine::TextAlign::Left);
    layout.mSliderBGM = &Switch(music, "SoundBGM", {220.0f, 0.0f}, layout.mBGMState, window, &Scene_PlayerProfile::BGM);

    SceneObject& effects = Row(config, "SERow", 60.0f, "");
    effects.Transform().SetSize({800.0f, 160.0f});
    Layout::Picture(effects, "Icon", WindowsAssets::cEffectsIconSprite, {-320.0f, 0.0f}, {110.0f, 110.0f});
    Caption(effects, "Name", GameText("profile.sound_effects"), 48.0f, cInk, {-110.0f, 0.0f}, {260.0f, 70.0f},
            engine::TextAlign::Left);
    layout.mSliderSE = &Switch(effects, "SoundSE", {220.0f, 0.0f}, layout.mSEState, window, &Scene_PlayerProfile::SE);
    // Both pages fill the same place, so one has to start hidden; the main page stays active.
    config.SetActive(false);
}

// The order matters at both ends: the component must exist before the first Bind, and SetLayout
// must follow both page builders, which are still writing pointers into the struct.
void BuildPlayerProfile(SceneObject& root) {
    WindowParts::Veil(root, 0.55f);
    Scene_PlayerProfile& window = root.AddComponent<Scene_PlayerProfile>();
    engine::Image& panel = Layout::Picture(root, "Panel", WindowsAssets::cProfilePanelSprite, {0.0f, 0.0f}, cPanelSize);
    panel.mPreserveAspect = false;
    SceneObject& p = panel.Object();
    Scene_PlayerProfile::Layout layout;
    layout.mTitleText = &Caption(p, "Title", "", 72.0f, Color::White(), {0.0f, 615.0f}, {640.0f, 100.0f});
    layout.mTitleText->mOutline = cOutline;
    Bind(Layout::Picture(p, "ProfileClose", WindowsAssets::cCloseButtonSprite, {400.0f, 615.0f}, {100.0f, 100.0f}),
         window, &Scene_PlayerProfile::Close);

    // The tabs keep their places; their pictures say which page is shown.
    layout.mMainB = &Tab(p, "TabMain", {-215.0f, 470.0f}, GameText("profile.tab_main"));
    Bind(*layout.mMainB, window, &Scene_PlayerProfile::SetMain);
    layout.mConfigB = &Tab(p, "TabConfig", {215.0f, 470.0f}, GameText("profile.tab_settings"));
    Bind(*layout.mConfigB, window, &Scene_PlayerProfile::SetConfig);

    BuildMainTab(p, window, layout);
    BuildConfigTab(p, window, layout);
    window.SetPanel(p);
    window.SetLayout(layout);
}

} // namespace

// Links the template name to its builder. ProfileScript derives the open window's object name from
// the same constant, so the two must stay in step.
void RegisterProfileTemplates(engine::TemplateLibrary& templates) {
    templates.Register(WindowsAssets::cProfileTemplate, BuildPlayerProfile);
}
