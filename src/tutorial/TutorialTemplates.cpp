#include "tutorial/TutorialTemplates.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "foundation/GameText.h"
#include "hud/attach_button.h"
#include "tutorial/TutorialAssets.h"
#include "tutorial/tutorial.h"
#include "windows/SceneManagers.h"

using engine::Color;
using engine::Layout;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Vec2 cScreen{engine::cReferenceWidth, engine::cReferenceHeight};
const Color cInk = Color::Hex(0x1d2b53);  ///< dark navy of window texts
constexpr Vec2 cNaviAt{-170.0f, -520.0f}; // her place: arrived (x of -200 or more)
constexpr Vec2 cNaviSize{560.0f, 800.0f};
constexpr Vec2 cBalloonAt{60.0f, 120.0f}; // its right edge 30 units inside the screen
constexpr Vec2 cBalloonSize{900.0f, 460.0f};
constexpr Vec2 cPanelSize{940.0f, 1300.0f};

engine::Label& Words(SceneObject& parent, const std::string& name, float size, Color color, Vec2 at, Vec2 box) {
    engine::Label& label = Layout::Text(parent, name, "", size, color, at, box);
    label.mBold = true;
    label.mShrinkToFit = true;
    return label;
}

/// The tutorial: a dark layer over the yard, the navigator coming in from the left with her
/// speech balloon above her and an effect picture beside her, the explanation panel in the
/// middle, and over all of it one see-through button the size of the screen: a tap anywhere
/// goes on. Only the button is shown before the window's first frame.
void BuildTutorial(SceneObject& root) {
    root.Transform().SetSize(cScreen);
    tutorial& window = root.AddComponent<tutorial>();
    tutorial::Parts parts;

    parts.mBg = &Layout::Panel(root, "bg", Color::Black().WithAlpha(0.55f), {}, cScreen);
    parts.mBg->Object().AddComponent<engine::HitArea>(); // nothing under the lesson takes a touch

    engine::Image& navi = Layout::Picture(root, "navi", TutorialAssets::cNaviA1Sprite, cNaviAt, cNaviSize);
    navi.Object().AddComponent<navi_slide>().SetTarget(cNaviAt.x);
    engine::Vec3 start = navi.Transform().AnchoredPosition();
    start.x = navi_slide::cStartX; // the entrance begins off the left edge
    navi.Transform().SetAnchoredPosition(start);
    parts.mNavi = &navi;

    parts.mEmote =
        &Layout::Picture(root, "emote", TutorialAssets::cEmoteFirstSprite, {290.0f, -330.0f}, {520.0f, 260.0f});

    parts.mBalloon = &Layout::Picture(root, "balloon", TutorialAssets::cBalloonSprite, cBalloonAt, cBalloonSize);
    parts.mDescriptionText =
        &Words(parts.mBalloon->Object(), "description_text", 60.0f, cInk, {0.0f, 40.0f}, {780.0f, 300.0f});
    parts.mDescriptionText->mWrap = true;

    engine::Image& panel = Layout::Picture(root, "description_image", "", {0.0f, 60.0f}, cPanelSize);
    panel.mPreserveAspect = false;
    parts.mDescriptionImage = &panel;
    parts.mPanelTitle = &Words(panel.Object(), "panel_title", 72.0f, Color::White(), {0.0f, 560.0f}, {820.0f, 110.0f});
    parts.mPanelTitle->mOutline = cInk;
    parts.mPanelText = &Words(panel.Object(), "panel_text", 46.0f, cInk, {0.0f, -490.0f}, {840.0f, 200.0f});
    parts.mPanelText->mWrap = true;

    engine::Button& next = attach_button::AddButtonTo(Layout::Node(root, tutorial::cNextButton, {}, cScreen));
    parts.mButton = &next;
    // Between the home buy button and the scrap area, whose labels stay in sight in the rare
    // lesson (it has no dark layer).
    engine::Label& hint = Words(next.Object(), "Tap", 40.0f, Color::White(), {170.0f, -880.0f}, {300.0f, 70.0f});
    hint.mText = GameText("tutorial.tap");
    hint.mOutline = cInk;

    for (engine::Component* part :
         {static_cast<engine::Component*>(parts.mBg), static_cast<engine::Component*>(&navi),
          static_cast<engine::Component*>(parts.mEmote), static_cast<engine::Component*>(parts.mBalloon),
          static_cast<engine::Component*>(parts.mDescriptionImage)}) {
        part->Object().SetActive(false);
    }
    window.SetLayout(parts);
}

} // namespace

void RegisterTutorialTemplates(engine::TemplateLibrary& templates) {
    templates.Register(TutorialAssets::cTutorialTemplate, BuildTutorial);
}
