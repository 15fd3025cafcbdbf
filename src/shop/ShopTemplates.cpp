/*
 * Builds the shop's windows and list rows in code: the shop with its two pages, the item-received
 * window, the medal exchange, and the two buttons on the main screen. The builders share one
 * pattern. They create the pictures, labels and buttons under a root, add the component that runs
 * them, and finish by passing it the parts through SetLayout. Texts and sprites left empty here
 * are placeholders for that component to fill. Positions are centres relative to the parent, in
 * reference units, so moving a parent moves everything on it.
 */
#include "shop/ShopTemplates.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/ScrollView.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "hud/attach_button.h"
#include "services/VideoButton.h"
#include "shop/HomeTrainBuy.h"
#include "shop/MedalExchange.h"
#include "shop/ScrollController.h"
#include "shop/ShopAssets.h"
#include "shop/ShopController.h"
#include "shop/buyother.h"
#include "shop/shop_other_data.h"
#include "shop/shop_train_data.h"
#include "windows/SceneManagers.h"
#include "windows/WindowParts.h"

using engine::Color;
using engine::Layout;
using engine::SceneObject;
using engine::Vec2;
using WindowParts::cInk;
using WindowParts::cOutline;
using WindowParts::cScreen;
using WindowParts::Veil;

namespace {

constexpr Vec2 cRowSize{900.0f, 200.0f};   ///< one list row, reference units
constexpr Vec2 cViewport{920.0f, 1390.0f}; ///< the visible part of a list
constexpr Vec2 cBuyButton{280.0f, 110.0f}; ///< the buy buttons of both rows

engine::Label& Text(SceneObject& parent, const std::string& name, const std::string& text, float size, Color color,
                    Vec2 at, Vec2 box) {
    // The size is the font size, while `box` is the room the text may take around the centre `at`.
    engine::Label& label = Layout::Text(parent, name, text, size, color, at, box);
    label.mBold = true;
    return label;
}

engine::Label& WhiteText(SceneObject& parent, const std::string& name, const std::string& text, float size, Vec2 at,
                         Vec2 box) {
    engine::Label& label = Text(parent, name, text, size, Color::White(), at, box);
    // The outline keeps white text readable on bright pictures, which is why captions on buttons
    // and plates use this helper and plain ink text does not.
    label.mOutline = cOutline.WithAlpha(0.9f);
    return label;
}

/// A picture that is also a button; the picture keeps its colour when the button is disabled,
/// because the rows dim their buttons themselves.
engine::Button& PictureButton(SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 at,
                              Vec2 size) {
    engine::Button& button = WindowParts::PictureButton(parent, name, sprite, at, size);
    button.mDisabledTint = Color::White();
    return button;
}

/// A buy button with a coin and the price on it. Returns the price label.
engine::Label& PriceButton(SceneObject& parent, const std::string& name, engine::Button*& button) {
    // Two results leave this function: the price label is returned, and the button is written
    // through `button`. Callers pass a layout field for it, so the field is set as a side effect
    // of the call that also fills mPrice.
    button = &PictureButton(parent, name, ShopAssets::cBuyButtonSprite, {}, cBuyButton);
    SceneObject& face = button->Object();
    // The face is 280 wide, from -140 to 140. The coin takes -125 to -67 and the price box -70 to
    // 126, so a wider price box would run under the coin or off the button.
    Layout::Picture(face, "Coin", ShopAssets::cCoinIconSprite, {-96.0f, 4.0f}, {58.0f, 58.0f});
    engine::Label& price = WhiteText(face, "Price", "", 44.0f, {28.0f, 4.0f}, {196.0f, 70.0f});
    price.mShrinkToFit = true; // the dearest trains' prices take every digit the button has
    return price;
}

/// The locked plate of a row: a dark plate with a padlock.
void LockPlate(SceneObject& row, Vec2 at) {
    // The plate is 300 by 150, a little larger than the buy button, and is centred on the same
    // column in both kinds of row. The padlock and caption are its children, so showing or hiding
    // the plate takes them along.
    engine::Image& plate = Layout::Picture(row, "LockPlate", ShopAssets::cLockPlateSprite, at, {300.0f, 150.0f});
    Layout::Picture(plate.Object(), "Lock", ShopAssets::cLockSprite, {0.0f, 14.0f}, {84.0f, 84.0f});
    WhiteText(plate.Object(), "Caption", GameText("shop.locked"), 30.0f, {0.0f, -50.0f}, {260.0f, 40.0f});
}

void BuildTrainRow(SceneObject& root) {
    // The row is built from its own root, without a parent to place it; the list's scroll view
    // arranges the rows, so only the size is set here.
    root.Transform().SetSize(cRowSize);
    engine::Image& plate = root.AddComponent<engine::Image>();
    plate.SetSprite(root.GetEngine().GetResources().LoadSprite(ShopAssets::cRowPlateSprite));
    // The plate must fill the whole row, so its picture is stretched to the row's size and does
    // not keep its own proportions.
    plate.mPreserveAspect = false;
    shop_train_data& row = root.AddComponent<shop_train_data>();
    shop_train_data::Layout layout;

    // The first three children in this order: locked plate, purchase panel, video offer.
    LockPlate(root, {265.0f, 0.0f});
    // The panel sits 20 above the middle to leave room for the video offer. The buy button is 110
    // high and reaches down to -35, the offer begins at -36 and ends at -96, just inside the row's
    // lower edge at -100.
    SceneObject& purchase = Layout::Node(root, "Purchase", {265.0f, 20.0f}, {300.0f, 120.0f});
    layout.mPrice = &PriceButton(purchase, "BuyTrain", layout.mBtnOn);
    SceneObject& offer = Layout::Node(root, "Free", {265.0f, -66.0f}, {230.0f, 60.0f});
    layout.mBtnFree = &PictureButton(offer, "BuyTrainAd", ShopAssets::cMovieSprite, {}, {230.0f, 60.0f});
    // The offer's picture is kept as well as its button, because the button leaves the picture's
    // colour alone when disabled and any dimming has to be done on the image itself.
    layout.mFree = layout.mBtnFree->Object().GetComponent<engine::Image>();
    WhiteText(layout.mBtnFree->Object(), "Caption", GameText("shop.free_video"), 28.0f, {22.0f, 0.0f}, {170.0f, 44.0f});
    VideoButton::Attach(layout.mBtnFree->Object());
    // The offer starts hidden, so a row shows it only after something switches it on.
    offer.SetActive(false);

    engine::Image& picture = Layout::Picture(root, "Picture", "", {-300.0f, -4.0f}, {250.0f, 160.0f});
    layout.mImage = &picture;
    // The overlay has the picture's size and centre, so it covers it exactly, and as a child it
    // follows the picture. It starts hidden like the offer.
    engine::Image& lock = Layout::Picture(picture.Object(), "Rock", "", {}, {250.0f, 160.0f});
    lock.mColor = Color::Hex(0x2b3a6b, 0.85f);
    lock.Object().SetActive(false);
    layout.mLockImage = &lock;
    // Between the picture (to x -175) and the buy button (from x 125).
    layout.mTrainName = &Text(root, "TrainName", "", 44.0f, cInk, {-22.0f, 42.0f}, {285.0f, 60.0f});
    // The income: its caption, a coin and the amount, which has room for the longest ("99,999",
    // "9,999K") at its full size.
    layout.mProfitPlate =
        &Text(root, "ProfitPlate", "", 30.0f, Color::Hex(0x8a5a12), {-120.0f, -38.0f}, {108.0f, 44.0f});
    layout.mProfitPlate->mShrinkToFit = true;
    // The three parts of the income line fit without touching: the caption ends at -66, the coin
    // takes -64 to -24, and the amount runs from -18 to 122, just short of the buy button at 125.
    // Widening one means moving the others.
    Layout::Picture(root, "ProfitCoin", ShopAssets::cCoinIconSprite, {-44.0f, -38.0f}, {40.0f, 40.0f});
    layout.mProfit = &Text(root, "Profit", "", 36.0f, cInk, {52.0f, -38.0f}, {140.0f, 50.0f});
    layout.mProfit->mAlign = engine::TextAlign::Left;
    layout.mProfit->mShrinkToFit = true;
    engine::Image& renew = Layout::Picture(root, "Renew", ShopAssets::cRenewSprite, {-392.0f, 66.0f}, {120.0f, 76.0f});
    WhiteText(renew.Object(), "Caption", GameText("shop.newest"), 30.0f, {0.0f, 2.0f}, {110.0f, 44.0f});
    // The badge is stored as an object and not as an image, so that switching it also switches its
    // caption.
    renew.Object().SetActive(false);
    layout.mRenew = &renew.Object();
    // Handed over last, when all the pointers in the layout are filled. They point at children of
    // this row, so they are good only as long as the row exists.
    row.SetLayout(layout);
}

// Follows the train row's plan with one difference in the right column: there is no video offer,
// so the purchase panel stands at the middle of the row. The locked plate, the panel and the owned
// mark share that spot, which suits a row that is in one of three states at a time.
void BuildOtherRow(SceneObject& root) {
    root.Transform().SetSize(cRowSize);
    engine::Image& plate = root.AddComponent<engine::Image>();
    plate.SetSprite(root.GetEngine().GetResources().LoadSprite(ShopAssets::cRowPlateSprite));
    plate.mPreserveAspect = false;
    shop_other_data& row = root.AddComponent<shop_other_data>();
    shop_other_data::Layout layout;

    // The first three children in this order: locked plate, purchase panel, owned mark.
    LockPlate(root, {265.0f, 0.0f});
    SceneObject& purchase = Layout::Node(root, "Purchase", {265.0f, 0.0f}, {300.0f, 120.0f});
    layout.mPrice = &PriceButton(purchase, "BuyOther", layout.mBtnOn);
    engine::Image& owned = Layout::Picture(root, "Owned", "", {265.0f, 0.0f}, {260.0f, 110.0f});
    WhiteText(owned.Object(), "Caption", GameText("shop.owned"), 40.0f, {26.0f, 2.0f}, {180.0f, 60.0f});
    layout.mPurchased = &owned;

    // The picture ends at -255, and the name and description run from -242 to 118. Both texts
    // share this width, so a change to one column should be checked against both.
    layout.mImage = &Layout::Picture(root, "Picture", "", {-335.0f, 0.0f}, {160.0f, 160.0f});
    // Between the picture (to x -255) and the buy button (from x 125).
    layout.mItemName = &Text(root, "ItemName", "", 42.0f, cInk, {-62.0f, 40.0f}, {360.0f, 60.0f});
    layout.mDescription =
        &Text(root, "Description", "", 34.0f, Color::Hex(0xc0392b), {-62.0f, -38.0f}, {360.0f, 50.0f});
    row.SetLayout(layout);
}

/// One list of the shop: a scroll view whose content object the rows go under.
template <class Builder> SceneObject& List(SceneObject& page, const std::string& name) {
    // The viewport is the fixed window onto the list and the content is what moves inside it. The
    // content starts with no height because it has no rows yet.
    SceneObject& viewport = Layout::Node(page, name, {0.0f, 0.0f}, cViewport);
    SceneObject& content = Layout::Node(viewport, "Content", {}, {cRowSize.x, 0.0f});
    engine::ScrollView& view = viewport.AddComponent<engine::ScrollView>();
    view.mArrangeRows = true;
    // The spacing comes from ShopList, so the scroll view and the list code work with the same
    // distance between rows.
    view.mSpacing = ShopList::cRowSpacing;
    view.mPadding = 6.0f;
    view.SetContent(content);
    // The list component is added last, when its object already has the scroll view and the
    // content that the rows go under.
    viewport.AddComponent<Builder>();
    return viewport;
}

/// A tab: its picture with the page's name on it.
engine::Image& Tab(SceneObject& parent, const std::string& name, Vec2 at, const std::string& caption, bool on) {
    engine::Image& tab = Layout::Picture(parent, name, "", at, {430.0f, 120.0f});
    // An open page's tab has a larger white caption, 50 against 44, and the other one is greyed.
    // The look is fixed when the tab is built, which is why the shop makes two pairs of tabs
    // instead of restyling one pair.
    engine::Label& label =
        WhiteText(tab.Object(), "Caption", caption, on ? 50.0f : 44.0f, {16.0f, 2.0f}, {320.0f, 70.0f});
    if (!on) {
        label.mColor = Color::Hex(0xdfe6f5);
    }
    return tab;
}

void BuildShop(SceneObject& root) {
    Veil(root, 0.55f);
    engine::Image& panel =
        Layout::Picture(root, "Panel", ShopAssets::cShopPanelSprite, {0.0f, -20.0f}, {1000.0f, 1720.0f});
    panel.mPreserveAspect = false;
    SceneObject& p = panel.Object();
    engine::Label& title = WhiteText(p, "Title", "", 72.0f, {0.0f, 790.0f}, {700.0f, 100.0f});
    // The exit behaviour is a component on the button's own object, so no listener is connected
    // here.
    PictureButton(p, "ShopExit", ShopAssets::cCloseButtonSprite, {420.0f, 790.0f}, {104.0f, 104.0f})
        .Object()
        .AddComponent<ShopExit>();

    SceneObject& tabs = Layout::Node(p, "ShopControler", {}, {1000.0f, 1720.0f});
    ShopController& controller = tabs.AddComponent<ShopController>();
    // Children 0 to 3: the train page, the other-items page, the tabs shown with the other-items
    // page, the tabs shown with the train page.
    SceneObject& trainPage = Layout::Node(tabs, "TrainPage", {0.0f, -125.0f}, cViewport);
    List<ScrollController>(trainPage, "TrainList");
    SceneObject& otherPage = Layout::Node(tabs, "OtherPage", {0.0f, -125.0f}, cViewport);
    List<ScrollController2>(otherPage, "OtherList");
    const std::string trains = GameText("shop.tab_trains");
    const std::string others = GameText("shop.tab_others");
    // The group is named after the page it belongs to: it holds the lit other-items tab and the
    // unlit train tab, which leads away from that page. Only unlit tabs get a button, since a lit
    // one stands for the page already open.
    SceneObject& otherTabs = Layout::Node(tabs, "OtherTabs", {}, {1000.0f, 200.0f});
    engine::Image& trainOff = Tab(otherTabs, "TabTrain", {-225.0f, 646.0f}, trains, false);
    // The listener holds a Ref and not a plain pointer, so a click that arrives after the
    // controller has gone finds null and does nothing.
    attach_button::AddButtonTo(trainOff.Object()).AddListener([c = engine::Ref<ShopController>(controller)] {
        if (ShopController* tabs = c.Get()) {
            tabs->TrainOn();
        }
    });
    engine::Image& otherOn = Tab(otherTabs, "OtherOn", {225.0f, 646.0f}, others, true);
    SceneObject& trainTabs = Layout::Node(tabs, "TrainTabs", {}, {1000.0f, 200.0f});
    engine::Image& trainOn = Tab(trainTabs, "TrainOn", {-225.0f, 646.0f}, trains, true);
    engine::Image& otherOff = Tab(trainTabs, "TabOther", {225.0f, 646.0f}, others, false);
    attach_button::AddButtonTo(otherOff.Object()).AddListener([c = engine::Ref<ShopController>(controller)] {
        if (ShopController* tabs = c.Get()) {
            tabs->OtherOn();
        }
    });
    // The four tabs have the same type, so the compiler will not notice a swapped pair. The order
    // is lit before unlit, trains before other items.
    controller.SetLayout(title, trainOn, trainOff, otherOn, otherOff);
}

void BuildBuyother(SceneObject& root) {
    Veil(root, 0.6f);
    buyother& window = root.AddComponent<buyother>();
    engine::Image& panel =
        Layout::Picture(root, "Panel", ShopAssets::cBuyotherPanelSprite, {0.0f, 40.0f}, {820.0f, 960.0f});
    SceneObject& p = panel.Object();
    engine::Label& rbn = WhiteText(p, "Title", "", 60.0f, {0.0f, 395.0f}, {760.0f, 90.0f});
    // The rays are made before the item and share its centre, so the item stands in front of them.
    // Additive blending lets them brighten the panel instead of covering it.
    Layout::Picture(p, "Rays", ShopAssets::cRaysSprite, {0.0f, 130.0f}, {520.0f, 520.0f}).mBlend =
        engine::BlendMode::Additive;
    engine::Image& item = Layout::Picture(p, "Item", "", {0.0f, 130.0f}, {280.0f, 280.0f});
    engine::Label& name = Text(p, "ItemName", "", 56.0f, cInk, {0.0f, -70.0f}, {740.0f, 80.0f});
    engine::Label& text = Text(p, "Description", "", 50.0f, Color::Hex(0xc0392b), {0.0f, -160.0f}, {740.0f, 70.0f});
    // The button that closes this window carries the "receive" caption, and its sprite is left
    // empty for the window component to set.
    engine::Button& close = PictureButton(p, "BuyOtherClose", "", {0.0f, -330.0f}, {360.0f, 120.0f});
    WhiteText(close.Object(), "Caption", GameText("shop.receive"), 52.0f, {0.0f, 4.0f}, {330.0f, 90.0f});
    window.SetPanel(p);
    // Three of these arguments are labels, and the order is not the order in which they were made:
    // description, then after the button the title, then the item name.
    window.SetLayout(item, text, close, rbn, name);
}

void BuildMedalExchange(SceneObject& root) {
    Veil(root, 0.5f);
    MedalExchange& panel = root.AddComponent<MedalExchange>();
    engine::Image& frame =
        Layout::Picture(root, "Panel", ShopAssets::cWindowPanelSprite, {0.0f, 0.0f}, {900.0f, 1000.0f});
    SceneObject& p = frame.Object();
    WhiteText(p, "Title", GameText("medal.title"), 64.0f, {0.0f, 428.0f}, {760.0f, 90.0f});
    Text(p, "Rate", GameText("medal.rate"), 40.0f, cInk, {0.0f, 290.0f}, {780.0f, 60.0f});
    // Both changing labels, the coin balance and the selected number, are kept by reference so
    // that they can be passed to the panel at the end. The others hold fixed text and are not
    // needed again.
    engine::Label& coin = Text(p, "YourCoin", "", 46.0f, cInk, {0.0f, 200.0f}, {780.0f, 70.0f});
    Layout::Picture(p, "Medal", ShopAssets::cMedalIconSprite, {-150.0f, 50.0f}, {130.0f, 130.0f});
    engine::Label& selection = Text(p, "SelectMedal", "0", 96.0f, cInk, {60.0f, 50.0f}, {260.0f, 130.0f});
    // One table entry describes a selection button together with the MedalExchange method it
    // calls, so a new button needs only a new entry and a free place. The four present ones are
    // 180 wide and 200 apart, which leaves gaps of 20.
    struct Control {
        const char* mName;
        const char* mSprite;
        std::string mCaption;
        Vec2 mAt;
        void (MedalExchange::*mCall)();
    };
    const Control controls[] = {
        {"MedalMin", ShopAssets::cBlueButtonSprite, GameText("medal.min"), {-300.0f, -110.0f}, &MedalExchange::Min},
        {"MedalSub", ShopAssets::cBlueButtonSprite, "-1", {-100.0f, -110.0f}, &MedalExchange::Sub},
        {"MedalAdd", ShopAssets::cBlueButtonSprite, "+1", {100.0f, -110.0f}, &MedalExchange::Add},
        {"MedalMax", ShopAssets::cBlueButtonSprite, GameText("medal.max"), {300.0f, -110.0f}, &MedalExchange::Max},
    };
    for (const Control& c : controls) {
        engine::Button& button = PictureButton(p, c.mName, c.mSprite, c.mAt, {180.0f, 100.0f});
        WhiteText(button.Object(), "Caption", c.mCaption, 44.0f, {0.0f, 4.0f}, {170.0f, 70.0f});
        // The method pointer is copied into the listener. Capturing `c` by reference would leave
        // it pointing into the local table, which is gone when this function returns.
        button.AddListener([target = engine::Ref<MedalExchange>(panel), call = c.mCall] {
            if (MedalExchange* m = target.Get()) {
                (m->*call)();
            }
        });
    }
    engine::Button& buy =
        PictureButton(p, "MedalBuy", ShopAssets::cGreenButtonSprite, {-180.0f, -300.0f}, {330.0f, 110.0f});
    WhiteText(buy.Object(), "Caption", GameText("medal.exchange"), 48.0f, {0.0f, 4.0f}, {300.0f, 80.0f});
    buy.AddListener([target = engine::Ref<MedalExchange>(panel)] {
        if (MedalExchange* m = target.Get()) {
            m->Buy();
        }
    });
    engine::Button& off =
        PictureButton(p, "MedalOff", ShopAssets::cRedButtonSprite, {180.0f, -300.0f}, {330.0f, 110.0f});
    WhiteText(off.Object(), "Caption", GameText("medal.close"), 48.0f, {0.0f, 4.0f}, {300.0f, 80.0f});
    off.AddListener([target = engine::Ref<MedalExchange>(panel)] {
        if (MedalExchange* m = target.Get()) {
            m->Off();
        }
    });
    // Both arguments are labels: the selected number comes first and the coin balance second.
    panel.SetLayout(selection, coin);
}

} // namespace

// Ties the template names to their builders. The same ShopAssets names are used by the window
// entries and by the state report, so a template must be registered under that constant to be
// found.
void RegisterShopTemplates(engine::TemplateLibrary& templates) {
    templates.Register(ShopAssets::cShopTemplate, BuildShop);
    templates.Register(ShopAssets::cBuyotherTemplate, BuildBuyother);
    templates.Register(ShopAssets::cTrainRowTemplate, BuildTrainRow);
    templates.Register(ShopAssets::cItemRowTemplate, BuildOtherRow);
    templates.Register(ShopAssets::cMedalExchangeTemplate, BuildMedalExchange);
}

// Adds straight to a given parent instead of building a template. The shop button covers -495 to
// -345 and the home buy button -325 to -75, side by side.
void BuildShopButtons(SceneObject& parent) {
    engine::Engine& engine = parent.GetEngine();
    engine::Button& open =
        PictureButton(parent, "ShopOpen", ShopAssets::cShopButtonSprite, {-420.0f, -858.0f}, {150.0f, 150.0f});
    WhiteText(open.Object(), "Caption", GameText("shop.button"), 34.0f, {0.0f, -62.0f}, {170.0f, 46.0f});
    // Nothing is captured: the window manager is looked up at the click, and without one the click
    // does nothing.
    open.AddListener([] {
        if (SceneManagers* scenes = SceneManagers::Instance()) {
            scenes->Shop();
        }
    });

    // The object's name is the constant that the first steps receive as their buy button, so it
    // must not be replaced by a separate text.
    engine::Image& face = Layout::Picture(parent, HomeTrainBuy::cButtonName, "", {-200.0f, -862.0f}, {250.0f, 150.0f});
    engine::Button& click = attach_button::AddButtonTo(face.Object());
    engine::Image& train = Layout::Picture(face.Object(), "Train", "", {0.0f, 22.0f}, {190.0f, 100.0f});
    engine::Image& tag =
        Layout::Picture(face.Object(), "Create", ShopAssets::cPriceTagSprite, {0.0f, -44.0f}, {230.0f, 58.0f});
    Layout::Picture(tag.Object(), "Coin", ShopAssets::cCoinIconSprite, {-84.0f, 0.0f}, {42.0f, 42.0f});
    engine::Label& price = WhiteText(tag.Object(), "Price", "", 36.0f, {20.0f, 1.0f}, {170.0f, 50.0f});
    // The component goes on the button's face itself, and gets both the face picture and the click
    // target along with the train, price and tag, since it keeps all five up to date.
    face.Object().AddComponent<HomeTrainBuy>().SetLayout(train, price, tag, face, click);
    (void)engine;
}
