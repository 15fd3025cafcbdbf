#include "app/Scenes.h"

#include "app/AppAssets.h"
#include "book/BookTemplates.h"
#include "boosts/BGChange.h"
#include "boosts/BonusManager.h"
#include "boosts/BoostTemplates.h"
#include "boosts/SpeedUpManager.h"
#include "economy/GameManager.h"
#include "economy/UserData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Slider.h"
#include "engine/TriggerArea.h"
#include "foundation/CSVReader.h"
#include "foundation/GameText.h"
#include "hud/SoundManager.h"
#include "hud/UIManager.h"
#include "hud/UI_CoinInfo.h"
#include "hud/UI_DiaInfo.h"
#include "hud/UI_Info.h"
#include "hud/UI_LevelInfo.h"
#include "hud/attach_button.h"
#include "services/AdManager.h"
#include "services/ShareController.h"
#include "shop/ShopManager.h"
#include "shop/ShopTemplates.h"
#include "tutorial/FirstSteps.h"
#include "windows/DebugTemplates.h"
#include "windows/FadeController.h"
#include "windows/SceneManagers.h"
#include "yard/Arrows.h"
#include "yard/EffectManager.h"
#include "yard/Effect_Rail.h"
#include "yard/TrainManager.h"
#include "yard/TriggerProfit.h"

using engine::Color;
using engine::Layout;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Vec2 cScreen{engine::cReferenceWidth, engine::cReferenceHeight};
constexpr Vec2 cStartAreaPosition{0.0f, -700.0f}; ///< on the track's bottom straight, where laps begin
constexpr Vec2 cTrashPosition{420.0f, -830.0f};   ///< bottom right, outside the loop, its caption on screen

/// An area of the track a dragged train can be dropped on, with its caption.
SceneObject& DropArea(SceneObject& canvas, const std::string& tag, const std::string& sprite, Vec2 position, Vec2 size,
                      Vec2 area, const std::string& caption, Vec2 captionAt, Vec2 captionBox = {300.0f, 60.0f}) {
    // The picture is a child, so that it can pulse without changing the area.
    SceneObject& object = Layout::Node(canvas, tag, position, size);
    Layout::Picture(object, "Image", sprite, {}, size);
    object.SetTag(tag);
    auto& trigger = object.AddComponent<engine::TriggerArea>();
    trigger.SetSize(area);
    trigger.SetStatic(true);
    engine::Label& label = Layout::Text(object, "Caption", caption, 36.0f, Color::White(), captionAt, captionBox);
    label.mBold = true;
    label.mOutline = Color::Hex(0x1d2b53);
    return object;
}

engine::Label& HudText(SceneObject& parent, const std::string& name, float size, Vec2 at, Vec2 box,
                       engine::TextAlign align = engine::TextAlign::Center) {
    engine::Label& label = Layout::Text(parent, name, "", size, Color::White(), at, box);
    label.mBold = true;
    label.mShrinkToFit = true;
    label.mOutline = Color::Hex(0x10204a, 0.9f);
    label.mAlign = align;
    return label;
}

/// The head-up display along the top: rank and experience on the left, coins and income in the
/// middle, medals on the right, and the badge of an active income multiplier.
/// Returns the label of the multiplier badge.
engine::Label& BuildHud(engine::Engine& engine, SceneObject& canvas) {
    SceneObject& hud = Layout::Node(canvas, "HUD", {}, cScreen);

    engine::Image& badge =
        Layout::Picture(hud, "RankBadge", AppAssets::cRankBadgeSprite, {-455.0f, 880.0f}, {140.0f, 140.0f});
    engine::Label& rank = HudText(badge.Object(), "RankValue", 64.0f, {0.0f, 0.0f}, {130.0f, 100.0f});
    engine::Label& exp = HudText(hud, "ExpValue", 30.0f, {-255.0f, 905.0f}, {260.0f, 44.0f});
    engine::Image& frame =
        Layout::Picture(hud, "ExpGauge", AppAssets::cGaugeFrameSprite, {-255.0f, 862.0f}, {260.0f, 32.0f});
    frame.mPreserveAspect = false;
    engine::Slider& gauge = frame.Object().AddComponent<engine::Slider>();
    gauge.SetFill(Layout::Picture(frame.Object(), "Fill", AppAssets::cGaugeFillSprite, {}, {260.0f, 32.0f}));
    SceneObject& level = Layout::Node(hud, "LevelInfo", {}, {10.0f, 10.0f});
    level.AddComponent<UI_LevelInfo>().SetLayout(rank, exp, gauge);
    // The rank badge and the experience gauge open the player's profile.
    attach_button::AddButtonTo(Layout::Node(hud, "ProfileOpen", {-330.0f, 880.0f}, {400.0f, 150.0f})).AddListener([] {
        if (SceneManagers* scenes = SceneManagers::Instance()) {
            scenes->UserProfile();
        }
    });

    engine::Image& coinPlate =
        Layout::Picture(hud, "CoinPlate", AppAssets::cCoinPlateSprite, {120.0f, 885.0f}, {440.0f, 95.0f});
    engine::Label& coin =
        HudText(coinPlate.Object(), "Coin", 54.0f, {48.0f, 2.0f}, {300.0f, 80.0f}, engine::TextAlign::Right);
    engine::Image& incomePlate =
        Layout::Picture(hud, "IncomePlate", AppAssets::cIncomePlateSprite, {120.0f, 812.0f}, {330.0f, 58.0f});
    engine::Label& average =
        HudText(incomePlate.Object(), "Average", 34.0f, {30.0f, 1.0f}, {240.0f, 50.0f}, engine::TextAlign::Right);
    SceneObject& coinInfo = Layout::Node(hud, "CoinInfo", {}, {10.0f, 10.0f});
    coinInfo.AddComponent<UI_CoinInfo>().SetLabels(coin, average);

    engine::Image& medalPlate =
        Layout::Picture(hud, "MedalPlate", AppAssets::cMedalPlateSprite, {430.0f, 812.0f}, {200.0f, 64.0f});
    engine::Label& medal =
        HudText(medalPlate.Object(), "Medal", 36.0f, {28.0f, 1.0f}, {120.0f, 54.0f}, engine::TextAlign::Right);
    SceneObject& diaInfo = Layout::Node(hud, "DiaInfo", {}, {10.0f, 10.0f});
    diaInfo.AddComponent<UI_DiaInfo>().SetLabel(medal);

    // The medal exchange's coin counter shows here once the exchange is open.
    engine::Label& counter = HudText(hud, "ExchangeCoin", 30.0f, {430.0f, 760.0f}, {200.0f, 40.0f});
    counter.Object().AddComponent<UI_Info>().SetLabel(counter);

    SceneObject& buffBadge = Layout::Node(hud, "BuffBadge", {-300.0f, 790.0f}, {170.0f, 74.0f});
    Layout::Picture(buffBadge, "Ribbon", AppAssets::cBuffBadgeSprite, {}, {170.0f, 74.0f});
    engine::Label& multiplier = HudText(buffBadge, "ProfitText", 40.0f, {0.0f, 2.0f}, {160.0f, 60.0f});
    buffBadge.SetActive(false);

    UIManager& texts = engine.CreateObject("UIManager", &hud).AddComponent<UIManager>();
    texts.mRankInfo.Reset(&rank);
    texts.mExpInfo.Reset(&exp);
    texts.mCoinInfo.Reset(&coin);
    texts.mMedalInfo.Reset(&medal);
    texts.mProfitInfo.Reset(&average);
    return multiplier;
}

/// The rail heads over the track, steel at rest; under the double-speed boost they run through
/// bright colours and back to steel.
engine::Image& BuildRail(SceneObject& canvas) {
    engine::Image& rail = Layout::Picture(canvas, "Rail", AppAssets::cRailSprite, {}, cScreen);
    RailGradient gradient;
    const Color steel = Color::Hex(0xaab1bd); // the track's own rail colour
    gradient.mKeys = {{0.0f, steel},
                      {0.17f, Color::Hex(0x5fd8ff)},
                      {0.33f, Color::Hex(0x7dff8a)},
                      {0.5f, Color::Hex(0xffe14a)},
                      {0.67f, Color::Hex(0xff9a3c)},
                      {0.83f, Color::Hex(0xff5ac8)},
                      {1.0f, steel}};
    rail.mColor = steel;
    rail.Object().AddComponent<Effect_Rail>().SetLayout(rail, std::move(gradient));
    return rail;
}

} // namespace

void BuildMainScene(engine::Engine& engine) {
    engine.SetBackgroundColor(Color::Hex(0x7fc47a));

    // Managers that the rest of the scene reaches through their singletons.
    engine.CreateObject("CSVReader").AddComponent<CSVReader>();
    engine.CreateObject("UserData").AddComponent<UserData>();
    engine.CreateObject("ShopManager").AddComponent<ShopManager>();
    const bool fromTitle = engine.FindComponent<SoundManager>() != nullptr;
    if (!fromTitle) {
        // Started straight into the game scene (scripted play): no title scene made one.
        engine.CreateObject("SoundManager").AddComponent<SoundManager>();
    }

    SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.Transform().SetSize(cScreen);
    engine::Image& background = Layout::Picture(canvas, "BG", AppAssets::cFirstBackgroundSprite, {}, cScreen);
    engine::Image& track = Layout::Picture(canvas, "Track", AppAssets::cTrackSprite, {}, cScreen);
    engine::Image& rail = BuildRail(canvas);
    // The ground, the track and its rails fill the screen three times over and seldom change (a
    // new background with a stage, the rails' colours under the boost): one picture of them is
    // drawn instead while they stay the same.
    background.Object().SetStaticLayer(true);
    track.Object().SetStaticLayer(true);
    rail.Object().SetStaticLayer(true);
    SceneObject& startArea = DropArea(canvas, "StartArea", AppAssets::cStartAreaSprite, cStartAreaPosition,
                                      {300.0f, 150.0f}, {260.0f, 120.0f}, GameText("yard.start_area"), {0.0f, -4.0f});
    startArea.AddComponent<TriggerProfit>().SetSprite(
        *startArea.Transform().Find("Image")->Object().GetComponent<engine::Image>());
    DropArea(canvas, "TrushArea", AppAssets::cTrashSprite, cTrashPosition, {150.0f, 150.0f}, {150.0f, 150.0f},
             GameText("yard.trash_area"), {0.0f, -90.0f}, {200.0f, 50.0f});

    SceneObject& zabutonRoot = Layout::Node(canvas, "ZabutonRoot", {}, cScreen);
    SceneObject& arrowsObject = Layout::Node(canvas, "Arrows", {}, cScreen);
    Arrows& arrows = arrowsObject.AddComponent<Arrows>();
    arrows.SetArrowRoot(Layout::Node(arrowsObject, "ArrowRoot", {}, cScreen));
    SceneObject& trainRoot = Layout::Node(canvas, "TrainRoot", {}, cScreen);
    SceneObject& ui = Layout::Node(canvas, "TrainUI", {}, cScreen);
    // The yard's effect layer: what the yard plays (boxes opening, merges, a lap's coins, effects
    // played by name) shows over the trains and under the HUD, the window root and its veils.
    Layout::Node(canvas, "EffectManager", {}, cScreen).AddComponent<EffectManager>();
    SpeedUpManager& speedUp = BuildSpeedUpButton(canvas);
    engine::Label& multiplier = BuildHud(engine, canvas);
    BuildShopButtons(canvas);
    BuildGuideButton(canvas);
    if (engine.IsDeveloperMode()) {
        BuildDebugOpener(canvas); // the developer tools are never reachable in normal play
    }
    // Most of the yard stands still most of the time: the slot cells, the trains waiting on them
    // and the running ones' places, the run markers, the HUD and the buttons. Marked as static
    // too, whatever of them stays the same and lies clear of what moves is kept in that picture;
    // what changes (a running train, a counter rolling up) is drawn over it.
    for (const char* name : {"TrushArea", "ZabutonRoot", "Arrows", "TrainRoot", "SpeedUpOpen", "HUD", "ShopOpen",
                             "HomeTrainBuy", "GuideButton", "DebugOpen"}) {
        if (engine::RectTransform* part = canvas.Transform().Find(name)) {
            part->Object().SetStaticLayer(true);
        }
    }
    // The first steps' hand points over the yard and the HUD, under every window.
    Layout::Node(canvas, "FirstSteps", {}, cScreen).AddComponent<FirstSteps>();
    SceneObject& windows = Layout::Node(canvas, "WindowRoot", {}, cScreen);
    engine.CreateObject("SceneManagers").AddComponent<SceneManagers>().SetInterfaceRoot(windows);
    speedUp.SetCutInRoot(windows);

    // The yard's first frame must come before the wallet's: the wallet pays for the trains the yard restores.
    engine.CreateObject("TrainManager").AddComponent<TrainManager>().SetLayout(arrows, trainRoot, zabutonRoot, ui);
    GameManager& wallet = engine.CreateObject("GameManager").AddComponent<GameManager>();
    wallet.SetBackgroundImage(background);
    wallet.SetProfitText(multiplier);
    engine.CreateObject("BGChange").AddComponent<BGChange>();
    engine.CreateObject("BonusManager").AddComponent<BonusManager>();
    // The rewarded videos' manager: the first one keeps itself across scenes, later ones go away.
    engine.CreateObject("AdManager").AddComponent<AdManager>();
    engine.CreateObject("ShareController").AddComponent<ShareController>();
    if (fromTitle) {
        // The title faded out to white; the game clears out of that white.
        FadeController::FadeInOver(canvas);
    }
}
