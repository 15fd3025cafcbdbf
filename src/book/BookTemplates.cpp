/*
 * Builds the train book's scene objects in code: the book window, a page, an entry and the detail
 * card, plus the book button of the main screen. RegisterBookTemplates files the first four under
 * their template paths, and each builder then fills the root object it is given. A builder makes
 * its child nodes first and passes them to the controlling component through SetLayout, so that
 * component never has to search for them. Positions are offsets from the parent's centre with y
 * upwards, and later siblings draw over earlier ones, so the order of the calls is part of the
 * picture.
 */
#include "book/BookTemplates.h"

#include "book/BookAssets.h"
#include "book/guideController.h"
#include "book/guide_anim.h"
#include "book/guide_change.h"
#include "book/guide_new.h"
#include "book/guide_train_data.h"
#include "book/guide_train_detail.h"
#include "book/page_next.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "hud/attach_button.h"
#include "windows/SceneManagers.h"
#include "windows/WindowParts.h"

using engine::Color;
using engine::Layout;
using engine::SceneObject;
using engine::Vec2;
using WindowParts::Caption;
using WindowParts::cInk;
using WindowParts::cOutline;
using WindowParts::cScreen;
using WindowParts::PictureButton;
using WindowParts::Veil;

namespace {

// Two entries side by side take 760 units and four rows take 960, which fits the 800 by 1040
// "Entries" node of a page.
constexpr Vec2 cEntrySize{380.0f, 240.0f};
const Color cPlate = Color::Hex(0x6b4a2b); ///< brown of the captions on the entries

/// The book: a header with the title and its little animation, the close button, and the page
/// container, which builds the pages when the book opens.
void BuildGuide(SceneObject& root) {
    // The veil goes in before the panel so that the panel draws over it.
    Veil(root, 0.6f);
    // VisiblePage in BookScript.cpp looks up the path "Panel/Pages" from the book's root. If
    // either node is renamed, the script state reports the page as null.
    engine::Image& panel =
        Layout::Picture(root, "Panel", BookAssets::cBookPanelSprite, {0.0f, -20.0f}, {1040.0f, 1840.0f});
    panel.mPreserveAspect = false;
    SceneObject& p = panel.Object();

    // Offsets count from the panel, not the screen: the header's top edge is at 810 + 85 = 895,
    // just inside the panel's half height of 920.
    SceneObject& header = Layout::Node(p, "Header", {0.0f, 810.0f}, {1000.0f, 170.0f});
    Layout::Picture(header, "Ribbon", BookAssets::cHeaderSprite, {-10.0f, 0.0f}, {640.0f, 126.0f});
    engine::Image& sun =
        Layout::Picture(header, "Sun", BookAssets::cHeaderSunFirstSprite, {-395.0f, 10.0f}, {150.0f, 150.0f});
    engine::Image& train =
        Layout::Picture(header, "Train", BookAssets::cHeaderTrainFirstSprite, {320.0f, -30.0f}, {170.0f, 110.0f});
    engine::Label& title = Caption(header, "Title", 70.0f, Color::White(), {-10.0f, 6.0f}, {420.0f, 96.0f});
    title.mOutline = Color::Hex(0x6b2a00);
    // The animation gets the sun, the train and the title by reference, so all three must exist by
    // this point.
    header.AddComponent<guide_anim>().SetLayout(sun, train, title);

    engine::Button& close =
        PictureButton(p, "GuideExit", BookAssets::cCloseButtonSprite, {455.0f, 850.0f}, {100.0f, 100.0f});
    close.Object().AddComponent<GuideExit>();

    // The container holds nothing but the pages: the scene manager finds them by index.
    SceneObject& pages = Layout::Node(p, "Pages", {0.0f, -80.0f}, {960.0f, 1400.0f});
    // VisiblePage also reports the index of the active child plus one, so a node placed ahead of
    // the pages would make page 1 read as 2.
    pages.AddComponent<guide_change>();
}

/// One page: frame, title plate, title, the entry builder, the rail under the entries and the
/// two arrows, in this order (the page container addresses the title and arrows by index).
void BuildPage(SceneObject& root) {
    // The same size as the "Pages" node of the book, so a page covers its container exactly.
    root.Transform().SetSize({960.0f, 1400.0f});
    // Hidden until the page container has numbered it, so that its arrows and entries start on
    // the right page.
    root.SetActive(false);
    // Children count from 0 in the order made: frame 0, title plate 1, title 2, entries 3, rail 4,
    // back arrow 5, next arrow 6. A new decoration belongs at the end, or the indexes the page
    // container uses must change too.
    engine::Image& frame = Layout::Picture(root, "Frame", BookAssets::cPageSprite, {}, {960.0f, 1400.0f});
    frame.mPreserveAspect = false;
    Layout::Picture(root, "TitlePlate", BookAssets::cPagePlateSprite, {0.0f, 630.0f}, {420.0f, 90.0f});
    Caption(root, "PageTitle", 48.0f, cInk, {0.0f, 633.0f}, {380.0f, 70.0f});
    // Spans from 610 down to -430, which leaves the strip below free for the rail at -598 and the
    // arrows at -650.
    SceneObject& entries = Layout::Node(root, "Entries", {0.0f, 90.0f}, {800.0f, 1040.0f});
    entries.AddComponent<guideController>();
    Layout::Picture(root, "Rail", BookAssets::cPageRailSprite, {0.0f, -598.0f}, {880.0f, 30.0f});
    // The node takes its name from the component's own constant, so it is changed there and not
    // here.
    engine::Button& back =
        PictureButton(root, page_back::cName, BookAssets::cArrowBackSprite, {-330.0f, -650.0f}, {150.0f, 100.0f});
    back.Object().AddComponent<page_back>();
    engine::Button& next =
        PictureButton(root, page_next::cName, BookAssets::cArrowNextSprite, {330.0f, -650.0f}, {150.0f, 100.0f});
    next.Object().AddComponent<page_next>();
}

/// One entry: its underlay is the entry's own picture, and a tap anywhere on it opens the detail.
void BuildEntry(SceneObject& root) {
    root.Transform().SetSize(cEntrySize);
    // The picture and the button sit on the root itself rather than on a child, which makes the
    // full 380 by 240 area respond to a tap.
    engine::Image& underlay = root.AddComponent<engine::Image>();
    underlay.SetSprite(root.GetEngine().GetResources().LoadSprite(BookAssets::cEntryUnderlaySprite));
    underlay.mPreserveAspect = false;
    attach_button::AddButtonTo(root);
    // Only gathers addresses; the parts belong to the scene objects. Each field has to be filled
    // before SetLayout at the end, since the struct goes away with this call.
    guide_train_data::Layout layout;
    layout.mSitajiki = &underlay;
    layout.mImage = &Layout::Picture(root, "Train", "", {40.0f, 52.0f}, {180.0f, 126.0f});
    layout.mTrainID = &Caption(root, "Number", 28.0f, cInk, {-110.0f, 94.0f}, {124.0f, 34.0f}, engine::TextAlign::Left);
    engine::Image& mark = Layout::Picture(root, "New", BookAssets::cNewMarkSprite, {-140.0f, 42.0f}, {96.0f, 54.0f});
    // A child of the mark, so it moves, shows and hides together with it.
    engine::Label& markText = Caption(mark.Object(), "Text", 28.0f, Color::White(), {0.0f, 1.0f}, {84.0f, 40.0f});
    markText.mText = GameText("book.new_mark");
    markText.mOutline = Color::Hex(0x7a1010);
    layout.mNew = &mark;
    engine::Image& rare = Layout::Picture(root, "Badge", "", {146.0f, 80.0f}, {84.0f, 84.0f});
    layout.mBadge = &rare;
    layout.mTrainName = &Caption(root, "Name", 30.0f, cInk, {0.0f, -30.0f}, {340.0f, 36.0f});
    // In both rows the caption covers x from -165 to -25 and its value from -20 to 160, so a
    // longer text has only 5 units before the two meet. The lower row ends at -110, 10 above the
    // entry's edge.
    layout.mProfitPlate =
        &Caption(root, "ProfitPlate", 24.0f, cPlate, {-95.0f, -66.0f}, {140.0f, 28.0f}, engine::TextAlign::Left);
    layout.mProfit = &Caption(root, "Profit", 24.0f, cInk, {70.0f, -66.0f}, {180.0f, 28.0f}, engine::TextAlign::Right);
    layout.mEarnNumberPlate =
        &Caption(root, "CollectedPlate", 24.0f, cPlate, {-95.0f, -96.0f}, {140.0f, 28.0f}, engine::TextAlign::Left);
    layout.mEarnNumber =
        &Caption(root, "Collected", 24.0f, cInk, {70.0f, -96.0f}, {180.0f, 28.0f}, engine::TextAlign::Right);
    root.AddComponent<guide_train_data>().SetLayout(layout);
}

/// The detail card over the book.
void BuildDetail(SceneObject& root) {
    // The card holds the parts for all its states at once. Those that do not belong to the first
    // state start inactive, and guide_train_detail gets pointers to them to switch between.
    Veil(root, 0.5f);
    engine::Image& panel =
        Layout::Picture(root, "Panel", BookAssets::cDetailPanelSprite, {0.0f, 0.0f}, {920.0f, 1500.0f});
    panel.mPreserveAspect = false;
    SceneObject& p = panel.Object();
    guide_train_detail::Layout layout;
    layout.mTrainID =
        &Caption(p, "Number", 44.0f, Color::White(), {-290.0f, 672.0f}, {260.0f, 70.0f}, engine::TextAlign::Left);
    layout.mTrainID->mOutline = cOutline;
    engine::Button& close =
        PictureButton(p, "DetailExit", BookAssets::cCloseButtonSprite, {390.0f, 668.0f}, {110.0f, 110.0f});
    close.Object().AddComponent<DetailExit>();
    layout.mTrainCase =
        &Layout::Picture(p, "TrainCase", BookAssets::cTrainCaseSprite, {0.0f, 370.0f}, {780.0f, 500.0f});
    layout.mTrainCase->mPreserveAspect = false;
    // Made after the case so that it lies on top: the case spans y from 120 to 620, the train from
    // 150 to 570.
    layout.mImage = &Layout::Picture(p, "Train", "", {0.0f, 360.0f}, {600.0f, 420.0f});
    layout.mBadge = &Layout::Picture(p, "Badge", "", {300.0f, 540.0f}, {150.0f, 150.0f});
    layout.mBadge->Object().SetActive(false);
    layout.mTrainName = &Caption(p, "Name", 62.0f, cInk, {0.0f, 60.0f}, {840.0f, 90.0f});
    layout.mProfitPlate =
        &Caption(p, "ProfitPlate", 42.0f, cPlate, {-200.0f, -30.0f}, {300.0f, 60.0f}, engine::TextAlign::Left);
    layout.mProfit = &Caption(p, "Profit", 48.0f, cInk, {160.0f, -30.0f}, {400.0f, 60.0f}, engine::TextAlign::Right);
    layout.mEarnNumberPlate =
        &Caption(p, "CollectedPlate", 42.0f, cPlate, {-200.0f, -100.0f}, {300.0f, 60.0f}, engine::TextAlign::Left);
    layout.mEarnNumber =
        &Caption(p, "Collected", 48.0f, cInk, {160.0f, -100.0f}, {400.0f, 60.0f}, engine::TextAlign::Right);
    layout.mProfile = &Caption(p, "Profile", 38.0f, cInk, {0.0f, -330.0f}, {800.0f, 330.0f});
    layout.mProfile->mWrap = true;
    // Shares the profile's place and is larger, 820 by 380 against 800 by 330, so once shown it
    // covers the profile. The hint is made after it to stay readable on top.
    layout.mPaper = &Layout::Picture(p, "Paper", "", {0.0f, -330.0f}, {820.0f, 380.0f});
    layout.mPaper->mPreserveAspect = false;
    layout.mPaper->Object().SetActive(false);
    layout.mHint = &Caption(p, "Hint", 44.0f, Color::Hex(0x5a3a1a), {0.0f, -350.0f}, {700.0f, 220.0f});
    layout.mHint->mWrap = true;
    layout.mHint->Object().SetActive(false);

    // This button and "DetailRareOn" have the same position and size, so just one of them should
    // be active at a time; the second starts inactive.
    engine::Button& off =
        PictureButton(p, "DetailRareOff", BookAssets::cBlueButtonSprite, {0.0f, -615.0f}, {420.0f, 124.0f});
    // Relies on PictureButton putting an Image on the button's own object; the result is used
    // without a null check.
    off.Object().GetComponent<engine::Image>()->mPreserveAspect = false;
    layout.mOff = &off;
    layout.mRareOn =
        &Layout::Picture(off.Object(), "RareIcon", BookAssets::cRareIconSprite, {-140.0f, 4.0f}, {84.0f, 84.0f});
    layout.mRareChangeOff = &Caption(off.Object(), "Caption", 46.0f, Color::White(), {40.0f, 4.0f}, {280.0f, 90.0f});
    layout.mRareChangeOff->mOutline = cOutline;
    engine::Button& on =
        PictureButton(p, "DetailRareOn", BookAssets::cRareButtonSprite, {0.0f, -615.0f}, {420.0f, 124.0f});
    on.Object().GetComponent<engine::Image>()->mPreserveAspect = false;
    layout.mOn = &on;
    // Unlike the icon of the other button, this one is not handed to the layout, so it simply
    // follows its button.
    Layout::Picture(on.Object(), "RareIcon", BookAssets::cRareIconSprite, {-140.0f, 4.0f}, {84.0f, 84.0f});
    layout.mRareChangeOn = &Caption(on.Object(), "Caption", 46.0f, Color::White(), {40.0f, 4.0f}, {280.0f, 90.0f});
    layout.mRareChangeOn->mOutline = Color::Hex(0x6b3a00);
    on.Object().SetActive(false);
    root.AddComponent<guide_train_detail>().SetLayout(layout);
}

} // namespace

// Registering only stores the builders. BookModule::Register does this before it adds the book
// window, which refers to the same template path.
void RegisterBookTemplates(engine::TemplateLibrary& templates) {
    templates.Register(BookAssets::cGuideTemplate, BuildGuide);
    templates.Register(BookAssets::cPageTemplate, BuildPage);
    templates.Register(BookAssets::cEntryTemplate, BuildEntry);
    templates.Register(BookAssets::cDetailTemplate, BuildDetail);
}

// Not a template: it is called directly with the canvas the button belongs on.
void BuildGuideButton(SceneObject& canvas) {
    // Top left over the hills, the double-speed button's counterpart; the shop has the bottom corner.
    SceneObject& holder = Layout::Node(canvas, "GuideButton", {-425.0f, 648.0f}, {170.0f, 200.0f});
    engine::Button& button = PictureButton(holder, "GuideOpen", "", {0.0f, 20.0f}, {150.0f, 150.0f});
    // The scene manager is looked up at the tap, not here, so it may be created after the button
    // but must exist once the button can be pressed.
    button.AddListener([] { SceneManagers::Instance()->Guide(); });
    engine::Image& face = *button.Object().GetComponent<engine::Image>();
    engine::Label& caption = Caption(holder, "Caption", 36.0f, Color::White(), {0.0f, -82.0f}, {200.0f, 50.0f});
    caption.mText = GameText("book.button");
    caption.mOutline = Color::Hex(0x1d2b53);
    engine::Image& badge =
        Layout::Picture(holder, "NewBadge", BookAssets::cNewMarkSprite, {55.0f, 80.0f}, {96.0f, 54.0f});
    Caption(badge.Object(), "Text", 28.0f, Color::White(), {0.0f, 1.0f}, {84.0f, 40.0f}).mText =
        GameText("book.new_mark");
    // BookModule calls GuideNewOn when the highest train rises and GuideNewOff after the book
    // opens; until the first of these the badge stays out of sight.
    badge.Object().SetActive(false);
    holder.AddComponent<guide_new>().SetLayout(face, badge);
}
