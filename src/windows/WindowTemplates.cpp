/*
 * Builds the object trees of the reveal, reward, question and video windows in code. Each builder
 * gets a root object, attaches the window's component to it, lays out pictures, captions and
 * buttons beneath, and ends by handing the pieces that change to the component through SetLayout.
 * The component is added before the buttons because each click is bound to it. Texts that stay the
 * same are set here; the rest are left empty for the component. The function at the end gives the
 * template library the builders under their template names.
 */
#include "windows/WindowTemplates.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/ParticleEmitter.h"
#include "engine/Slider.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "hud/attach_button.h"
#include "services/RewardedVideoService.h"
#include "services/ServicesAssets.h"
#include "services/VideoButton.h"
#include "services/VideoCard.h"
#include "windows/DebugTemplates.h"
#include "windows/ProfileTemplates.h"
#include "windows/SceneManagers.h"
#include "windows/Scene_Caution.h"
#include "windows/Scene_NewTrain.h"
#include "windows/Scene_OfflineProfit.h"
#include "windows/Scene_OmedetouTrain.h"
#include "windows/Scene_RankUp.h"
#include "windows/WindowParts.h"
#include "windows/WindowsAssets.h"

using engine::Color;
using engine::Layout;
using engine::SceneObject;
using engine::Vec2;
using WindowParts::Caption;
using WindowParts::cInk;
using WindowParts::cScreen;
using WindowParts::Veil;

namespace {

// Used for the reveal's title and the offline sum, both with a dark brown outline.
const Color cGold = Color::Hex(0xffd84a);

/// A button with a picture, a caption and the pressed look; `onClick` runs on the window's component.
template <class Window>
engine::Button& WindowButton(SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 at,
                             Vec2 size, const std::string& caption, Window& window, void (Window::*onClick)()) {
    engine::Button& button = WindowParts::PictureButton(parent, name, sprite, at, size);
    // An empty caption makes no label at all. The share and close signs need none, and the offline
    // video button lays its own text instead.
    if (!caption.empty()) {
        // The box is the whole button, so a long translation shrinks to the button's size instead
        // of running past its edges. The text sits 4 units above the centre.
        engine::Label& text = Caption(button.Object(), "Caption", 52.0f, Color::White(), {0.0f, 4.0f}, size);
        text.mText = caption;
        text.mOutline = cInk.WithAlpha(0.8f);
    }
    return WindowParts::Bind(button, window, onClick);
}

// Builds a slider whose component sits on the frame picture and whose fill is a child of the same
// size, centred on it. No range or value is set here; that is left to the window that receives the
// slider.
engine::Slider& Gauge(SceneObject& parent, const std::string& name, const std::string& fill, Vec2 at, Vec2 size) {
    engine::Image& frame = Layout::Picture(parent, name, WindowsAssets::cGaugeFrameSprite, at, size);
    // Lets the frame stretch to the size asked for, so one picture serves bars as different as 520
    // x 44 and 960 x 36.
    frame.mPreserveAspect = false;
    engine::Slider& slider = frame.Object().AddComponent<engine::Slider>();
    engine::Image& bar = Layout::Picture(frame.Object(), "Fill", fill, {}, size);
    slider.SetFill(bar);
    return slider;
}

// The veil comes first: it gives the root its screen size, and the panel is then added after it.
// Rank, title, caption and reward icons are handed over without texts or amounts; only the close
// button's caption is fixed here.
void BuildRankUp(SceneObject& root) {
    Veil(root, 0.55f);
    Scene_RankUp& window = root.AddComponent<Scene_RankUp>();
    engine::Image& panel =
        Layout::Picture(root, "Panel", WindowsAssets::cRankUpPanelSprite, {0.0f, 60.0f}, {900.0f, 900.0f});
    SceneObject& p = panel.Object();
    engine::Label& title = Caption(p, "Title", 80.0f, Color::White(), {0.0f, 282.0f}, {820.0f, 100.0f});
    title.mOutline = Color::Hex(0x10204a);
    engine::Image& badge =
        Layout::Picture(p, "RankBadge", WindowsAssets::cRankBadgeSprite, {0.0f, 142.0f}, {150.0f, 150.0f});
    engine::Label& rank = Caption(badge.Object(), "RankValue", 68.0f, Color::White(), {0.0f, 0.0f}, {120.0f, 100.0f});
    rank.mOutline = Color::Hex(0x10204a);
    // Inside the card's white inner panel, with a margin on both sides.
    engine::Label& caption = Caption(p, "GetInfoText", 70.0f, cInk, {0.0f, 22.0f}, {700.0f, 90.0f});

    // The order matters: the icons are handed to the window by index, so 0 is the run icon, 1 the
    // have icon and 2 the coins.
    const char* sprites[] = {WindowsAssets::cRunIconSprite, WindowsAssets::cHaveIconSprite,
                             WindowsAssets::cCoinsIconSprite};
    std::array<engine::Image*, 3> icons{};
    for (std::size_t i = 0; i < 3; ++i) {
        // All three icons are made at the same spot and hidden below. Two of them shown without
        // being moved apart would cover each other.
        engine::Image& icon =
            Layout::Picture(p, "Reward" + std::to_string(i), sprites[i], {0.0f, -128.0f}, {200.0f, 200.0f});
        // A child of the icon, so it moves and hides with it. Its centre lies at -128 - 128 = -256
        // on the panel and its box ends at -286, just above the close button's top edge at -352 +
        // 55 = -297.
        engine::Label& amount = Caption(icon.Object(), "Amount", 46.0f, cInk, {0.0f, -128.0f}, {300.0f, 60.0f});
        amount.mOutline = Color::White().WithAlpha(0.9f);
        icon.Object().SetActive(false);
        icons[i] = &icon;
    }
    WindowButton(p, "RankUpClose", WindowsAssets::cGreenButtonSprite, {0.0f, -352.0f}, {330.0f, 110.0f},
                 GameText("rankup.close"), window, &Scene_RankUp::Close);
    window.SetPanel(p);
    window.SetLayout(rank, title, caption, icons);
}

// Lays out the reveal in its starting state: the rays, the bolt, the name with its gauges, and the
// book line are all built but switched off, and the window gets pointers to switch them on. The
// close and share buttons are active from the start.
void BuildNewTrain(SceneObject& root) {
    Veil(root, 0.7f);
    Scene_NewTrain& window = root.AddComponent<Scene_NewTrain>();
    engine::Image& card =
        Layout::Picture(root, "Panel", WindowsAssets::cNewTrainPanelSprite, {0.0f, 0.0f}, {960.0f, 1200.0f});
    SceneObject& p = card.Object();
    // The window's own struct of pointers, not engine::Layout, which is what the bare name Layout
    // means here. It is filled along the way and handed over in one call at the end.
    Scene_NewTrain::Layout layout;
    layout.mTitle = &Caption(p, "Title", 84.0f, cGold, {0.0f, 500.0f}, {900.0f, 120.0f});
    layout.mTitle->mOutline = Color::Hex(0x3a1a00);

    engine::Image& rays =
        Layout::Picture(p, "Effect", WindowsAssets::cNewTrainRaysSprite, {0.0f, 100.0f}, {820.0f, 820.0f});
    rays.mBlend = engine::BlendMode::Additive;
    // The emitter hangs under the rays, so it is switched on and off with them. With
    // mPlayOnActivate set below, showing the rays is also what starts the sparkle.
    auto& sparkle = Layout::Node(rays.Object(), "Sparkle", {}, {10.0f, 10.0f}).AddComponent<engine::ParticleEmitter>();
    sparkle.mSprite = root.GetEngine().GetResources().LoadSprite(WindowsAssets::cStarSprite);
    sparkle.mRate = 14.0f;
    sparkle.mLifetime = 1.2f;
    sparkle.mSpawnRadius = 260.0f;
    sparkle.mSpeedMin = 20.0f;
    sparkle.mSpeedMax = 60.0f;
    sparkle.mStartColor = Color::Hex(0xfff3a0);
    // The alpha of zero makes a star fade out by the end of its life instead of vanishing at full
    // brightness.
    sparkle.mEndColor = Color::Hex(0xffb020, 0.0f);
    sparkle.mPlayOnActivate = true;
    sparkle.mLocalSpace = true; // the window's own sparkle: it goes where the card goes
    rays.Object().SetActive(false);
    layout.mEffect = &rays.Object();
    engine::Image& bolt =
        Layout::Picture(p, "EffectBolt", WindowsAssets::cNewTrainBoltSprite, {0.0f, 120.0f}, {600.0f, 300.0f});
    bolt.mBlend = engine::BlendMode::Additive;
    bolt.Object().SetActive(false);
    // The object is handed over, not the Image, because the bolt is switched on and off as a
    // whole; the same goes for the rays.
    layout.mEffectBolt = &bolt.Object();

    // The two trains sit in a holder 100 units up the card; their anchored positions are the reveal's.
    SceneObject& stage = Layout::Node(p, "Stage", {0.0f, 100.0f}, {960.0f, 500.0f});
    // Both pictures start without a sprite and at the same place: 20 above the holder's centre, so
    // 120 above the card's, level with the bolt. Which trains they show, and where, is left to the
    // window.
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Image& train = Layout::Picture(stage, "Train" + std::to_string(i), "", {0.0f, 20.0f}, {400.0f, 280.0f});
        layout.mTrains[i] = &train;
    }

    // Name, captions and gauges share this holder so that one switch shows them together. Their
    // positions are relative to it: the name at 120 is at -300 + 120 = -180 on the card, and the
    // gauge rows are at -270 and -340.
    SceneObject& info = Layout::Node(p, "UI", {0.0f, -300.0f}, {900.0f, 400.0f});
    layout.mName = &Caption(info, "Name", 64.0f, Color::White(), {0.0f, 120.0f}, {880.0f, 90.0f});
    layout.mName->mOutline = Color::Hex(0x10204a);
    // The two gauge captions start at one left edge, whatever their lengths.
    engine::Label& speedCaption =
        Caption(info, "SpeedCaption", 38.0f, Color::Hex(0xcfe8ff), {-290.0f, 30.0f}, {200.0f, 50.0f});
    speedCaption.mText = GameText("reveal.speed");
    speedCaption.mAlign = engine::TextAlign::Left;
    // The caption's box runs from -390 to -190 and the gauge from -170 to 350, which leaves 20
    // units between them. Widening either one means moving the other.
    layout.mSpeedGauge = &Gauge(info, "SpeedGauge", WindowsAssets::cSpeedGaugeSprite, {90.0f, 30.0f}, {520.0f, 44.0f});
    engine::Label& profitCaption =
        Caption(info, "ProfitCaption", 38.0f, Color::Hex(0xffe7b0), {-290.0f, -40.0f}, {200.0f, 50.0f});
    profitCaption.mText = GameText("reveal.income");
    profitCaption.mAlign = engine::TextAlign::Left;
    layout.mProfitGauge =
        &Gauge(info, "ProfitGauge", WindowsAssets::cIncomeGaugeSprite, {90.0f, -40.0f}, {520.0f, 44.0f});
    // Switched off only as a whole: the children stay active in themselves and appear as soon as
    // the holder does.
    info.SetActive(false);
    layout.mUI = &info;

    // Clear of the close and share buttons below it: narrower than the gap between the share
    // button's left edge and its mirror, and a line's height above them.
    layout.mInfo = &Caption(p, "Info", 60.0f, Color::Hex(0x9ff0ff), {0.0f, -415.0f}, {760.0f, 70.0f});
    // The book line leads to the book.
    SceneObject& bookLine = Layout::Node(p, "NewTrainBook", {0.0f, -415.0f}, {760.0f, 70.0f});
    // The line has no picture of its own, so the button is put straight on the node. The click
    // goes through a Ref, as in WindowParts::Bind, and does nothing once the window is gone.
    attach_button::AddButtonTo(bookLine).AddListener([target = engine::Ref<Scene_NewTrain>(window)] {
        if (Scene_NewTrain* w = target.Get()) {
            w->OpenBook();
        }
    });
    // Occupies exactly the place and size of the info caption, so it starts hidden and takes
    // touches there only once the window shows it.
    bookLine.SetActive(false);
    layout.mBookLine = &bookLine;
    // Spans -180 to 180, and the share button begins at 320 - 60 = 260, so 80 units separate the
    // two touch areas.
    WindowButton(p, "NewTrainClose", WindowsAssets::cGreenButtonSprite, {0.0f, -540.0f}, {360.0f, 120.0f},
                 GameText("reveal.close"), window, &Scene_NewTrain::Close);
    // The round share sign beside the close button: a screenshot of this window, with a text and the store link.
    WindowButton(p, "NewTrainShare", WindowsAssets::cShareButtonSprite, {320.0f, -540.0f}, {120.0f, 120.0f}, "", window,
                 &Scene_NewTrain::Share);
    window.SetLayout(layout);
}

// A smaller relative of the reveal: one train, its name and two gauges without captions, and
// nothing hidden at the start. The title is fixed, so it is set here and not handed over.
void BuildOmedetou(SceneObject& root) {
    Veil(root, 0.55f);
    Scene_OmedetouTrain& window = root.AddComponent<Scene_OmedetouTrain>();
    engine::Image& card =
        Layout::Picture(root, "Panel", WindowsAssets::cCardPanelSprite, {0.0f, 0.0f}, {800.0f, 900.0f});
    SceneObject& p = card.Object();
    Caption(p, "Title", 72.0f, Color::Hex(0xd9480f), {0.0f, 360.0f}, {760.0f, 100.0f}).mText =
        GameText("congrats.title");
    // Made without a sprite; the window receives the Image and so can choose the train's picture.
    engine::Image& train = Layout::Picture(p, "Train", "", {0.0f, 130.0f}, {400.0f, 280.0f});
    engine::Label& name = Caption(p, "Name", 58.0f, cInk, {0.0f, -60.0f}, {760.0f, 80.0f});
    engine::Slider& speed = Gauge(p, "SpeedGauge", WindowsAssets::cSpeedGaugeSprite, {0.0f, -150.0f}, {520.0f, 44.0f});
    engine::Slider& profit =
        Gauge(p, "ProfitGauge", WindowsAssets::cIncomeGaugeSprite, {0.0f, -220.0f}, {520.0f, 44.0f});
    // The ranges of both gauges follow the catalogue (Scene_OmedetouTrain::Init).
    WindowButton(p, "OmedetouClose", WindowsAssets::cGreenButtonSprite, {0.0f, -350.0f}, {360.0f, 120.0f},
                 GameText("congrats.close"), window, &Scene_OmedetouTrain::Close);
    window.SetLayout(train, name, speed, profit);
}

// A yes-or-no question. Only the title and the question are handed over, since the captions of
// both buttons are the same whatever is asked.
void BuildCaution(SceneObject& root) {
    Veil(root, 0.5f);
    Scene_Caution& window = root.AddComponent<Scene_Caution>();
    engine::Image& panel =
        Layout::Picture(root, "Panel", WindowsAssets::cCautionPanelSprite, {0.0f, 0.0f}, {800.0f, 560.0f});
    SceneObject& p = panel.Object();
    engine::Label& title = Caption(p, "Title", 64.0f, Color::White(), {30.0f, 218.0f}, {600.0f, 90.0f});
    title.mOutline = Color::Hex(0x7a1f00);
    engine::Label& info = Caption(p, "Info", 52.0f, cInk, {0.0f, 40.0f}, {720.0f, 200.0f});
    // The question may run over several lines inside its 720 x 200 box. The shrinking set by
    // Caption stays on as well, for texts too long even when wrapped.
    info.mWrap = true;
    // The two buttons mirror each other: this one covers -355 to -25 and the other 25 to 355. That
    // keeps 50 units between opposite answers and 45 to the panel's edges.
    WindowButton(p, "CautionYes", WindowsAssets::cBlueButtonSprite, {-190.0f, -180.0f}, {330.0f, 110.0f},
                 GameText("caution.yes"), window, &Scene_Caution::Yes);
    WindowButton(p, "CautionNo", WindowsAssets::cRedButtonSprite, {190.0f, -180.0f}, {330.0f, 110.0f},
                 GameText("caution.no"), window, &Scene_Caution::No);
    window.SetLayout(title, info);
}

// Offers the offline sum in two ways: the plain take button is bound to Close, the video button to
// Koukoku. Title, text and sum are handed over empty.
void BuildOfflineProfit(SceneObject& root) {
    Veil(root, 0.55f);
    Scene_OfflineProfit& window = root.AddComponent<Scene_OfflineProfit>();
    engine::Image& panel =
        Layout::Picture(root, "Panel", WindowsAssets::cOfflinePanelSprite, {0.0f, 20.0f}, {880.0f, 900.0f});
    SceneObject& p = panel.Object();
    engine::Label& title = Caption(p, "Title", 60.0f, Color::White(), {30.0f, 355.0f}, {620.0f, 100.0f});
    title.mOutline = Color::Hex(0x161a52);
    engine::Label& get = Caption(p, "GetText", 50.0f, cInk, {0.0f, 205.0f}, {780.0f, 80.0f});
    Layout::Picture(p, "Coins", WindowsAssets::cCoinsIconSprite, {0.0f, 40.0f}, {220.0f, 220.0f});
    engine::Label& profit = Caption(p, "Profit", 88.0f, cGold, {0.0f, -130.0f}, {780.0f, 110.0f});
    profit.mOutline = Color::Hex(0x6a3a00);
    WindowButton(p, "OfflineTake", WindowsAssets::cGreenButtonSprite, {-200.0f, -290.0f}, {340.0f, 114.0f},
                 GameText("offline.take"), window, &Scene_OfflineProfit::Close);
    // The face is the language's video button, set when the window opens.
    engine::Button& video = WindowButton(p, "OfflineVideo", "", {200.0f, -290.0f}, {340.0f, 114.0f}, "", window,
                                         &Scene_OfflineProfit::Koukoku);
    // Made with Layout::Text and not Caption, so shrinking is not switched on here. The box is
    // shifted right and runs from -87 to 163 on a face that spans -170 to 170, leaving the left 83
    // units free of text.
    engine::Label& videoText = Layout::Text(video.Object(), "Caption", GameText("offline.double"), 46.0f,
                                            Color::White(), {38.0f, 4.0f}, {250.0f, 100.0f});
    videoText.mBold = true;
    videoText.mOutline = Color::Hex(0x8a3a00, 0.85f);
    VideoButton::Attach(video.Object());
    window.SetPanel(p);
    // The dereference relies on PictureButton putting the Button and the Image on one object. If
    // the button moved to an object without a picture, this would dereference null.
    window.SetLayout(title, get, profit, *video.Object().GetComponent<engine::Image>());
}

/// The rewarded video's full-screen card: the game's trains rolling across under its logo, a
/// countdown in the top corner beside the close control, and the video's progress at the bottom.
void BuildVideoCard(SceneObject& root) {
    // There is no veil here to size the root, so it is done directly. The opaque role of the veil
    // falls to the full-screen picture, which also carries the hit area.
    root.Transform().SetSize(cScreen);
    VideoCard& card = root.AddComponent<VideoCard>();
    engine::Image& screen = Layout::Picture(root, "Promotion", WindowsAssets::cPromotionSprite, {}, cScreen);
    // Stretches the picture over the whole reference screen instead of fitting it inside, which
    // could leave uncovered strips.
    screen.mPreserveAspect = false;
    screen.Object().AddComponent<engine::HitArea>(); // the video takes every touch
    // Everything below is a child of the full-screen picture, so positions count from the middle
    // of the screen.
    SceneObject& s = screen.Object();

    engine::Image& tag =
        Layout::Picture(s, "AdTag", WindowsAssets::cLabelPlateSprite, {-440.0f, 880.0f}, {150.0f, 60.0f});
    tag.mPreserveAspect = false;
    Caption(tag.Object(), "Text", 34.0f, Color::White(), {0.0f, 1.0f}, {140.0f, 56.0f}).mText =
        GameText("video.ad_tag");
    engine::Image& plate =
        Layout::Picture(s, "CountdownPlate", WindowsAssets::cLabelPlateSprite, {140.0f, 880.0f}, {440.0f, 76.0f});
    plate.mPreserveAspect = false;
    VideoCard::Layout layout;
    // The plate under it covers -80 to 360 and the close control 385 to 495, so a wider plate
    // would soon reach the control.
    layout.mCountdown = &Caption(plate.Object(), "Countdown", 40.0f, Color::White(), {0.0f, 1.0f}, {420.0f, 70.0f});
    engine::Button& close = WindowButton(s, "VideoClose", WindowsAssets::cCloseButtonSprite, {440.0f, 880.0f},
                                         {110.0f, 110.0f}, "", card, &VideoCard::Close);
    // The card gets the control's Image, while the click is already bound to VideoCard::Close
    // above. The lookup works because both components share one object.
    layout.mClose = close.Object().GetComponent<engine::Image>();

    engine::Image& logo = Layout::Picture(s, "Logo", WindowsAssets::cLogoSprite, {0.0f, 470.0f}, {900.0f, 360.0f});
    engine::Label& name = Caption(logo.Object(), "Name", 120.0f, Color::White(), {0.0f, 10.0f}, {820.0f, 180.0f});
    name.mText = GameText("video.name");
    name.mOutline = Color::Hex(0x1d2b53);
    engine::Label& tagline = Caption(s, "Tagline", 52.0f, Color::White(), {0.0f, 200.0f}, {1000.0f, 90.0f});
    tagline.mText = GameText("video.tagline");
    tagline.mOutline = Color::Hex(0x1d2b53);

    // Three trains of rising levels on the track, spaced evenly so one is always on screen.
    const char* trains[] = {WindowsAssets::cPromotionTrain1Sprite, WindowsAssets::cPromotionTrain2Sprite,
                            WindowsAssets::cPromotionTrain3Sprite};
    for (std::size_t i = 0; i < 3; ++i) {
        // With a span of S the trains start at -S/2, -S/6 and S/6. The gap from the last one to
        // the end of the track is S/3 too, so the spacing stays even when the track is treated as
        // a loop.
        const float x = -VideoCard::cTrackSpan * 0.5f + static_cast<float>(i) * VideoCard::cTrackSpan / 3.0f;
        layout.mTrains.push_back(
            &Layout::Picture(s, "Train" + std::to_string(i), trains[i], {x, -226.0f}, {400.0f, 280.0f}));
    }
    layout.mStatus = &Caption(s, "Status", 50.0f, Color::White(), {0.0f, -700.0f}, {1000.0f, 80.0f});
    layout.mStatus->mOutline = Color::Hex(0x1d2b53);
    // Reuses the gauge with the speed fill. Its frame is the only one here as wide as 960 units.
    layout.mProgress = &Gauge(s, "Progress", WindowsAssets::cSpeedGaugeSprite, {0.0f, -860.0f}, {960.0f, 36.0f});
    card.SetLayout(layout);
}

} // namespace

// Hands over the builders themselves, not finished trees, so no window is built by this call. A
// new window in this file needs its own line here; the profile and debug windows add theirs to the
// same library through their own functions.
void RegisterWindowTemplates(engine::TemplateLibrary& templates) {
    templates.Register(WindowsAssets::cRankUpTemplate, BuildRankUp);
    templates.Register(WindowsAssets::cNewTrainTemplate, BuildNewTrain);
    templates.Register(WindowsAssets::cOmedetouTemplate, BuildOmedetou);
    templates.Register(WindowsAssets::cCautionTemplate, BuildCaution);
    templates.Register(WindowsAssets::cOfflineProfitTemplate, BuildOfflineProfit);
    templates.Register(ServicesAssets::cVideoCardTemplate, BuildVideoCard);
    RegisterProfileTemplates(templates);
    RegisterDebugTemplates(templates);
}
