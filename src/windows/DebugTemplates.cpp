/*
 * Builds the object trees of the debug window and the notices window, plus the button that opens
 * the first. Both builders follow one path: the window component goes on the root first so that
 * controls can call it, a picture named "Panel" takes the controls as children, and the panel is
 * handed over through SetPanel. The debug window also receives a struct of pointers to the labels
 * whose text changes while it is open. The notices window instead gets its text at build time,
 * read from resources and cut into labels inside a scroll view.
 */
#include "windows/DebugTemplates.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "foundation/GameText.h"
#include "foundation/Language.h"
#include "hud/attach_button.h"
#include "windows/SceneManagers.h"
#include "windows/Scene_DebugWindow.h"
#include "windows/Scene_LicenseSC.h"
#include "windows/WindowsAssets.h"

#include <functional>

using engine::Color;
using engine::Layout;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Vec2 cScreen{engine::cReferenceWidth, engine::cReferenceHeight};
constexpr Vec2 cDebugPanel{940.0f, 1360.0f};
constexpr Vec2 cControl{400.0f, 104.0f}; ///< one control of the debug window's grid
constexpr float cColumnX = 212.0f;       ///< the grid's two columns, left and right of the centre
constexpr float cFirstRowY = 440.0f;     ///< the grid's top row
constexpr float cRowStep = 128.0f;       ///< between rows
constexpr Vec2 cLicensePanel{980.0f, 1720.0f};
constexpr Vec2 cLicenseView{880.0f, 1420.0f}; ///< the visible part of the notices
constexpr float cNoticeSize = 28.0f;          ///< the notices' letter size
constexpr float cNoticeLine = 1.45f;          ///< line height per letter size
constexpr int cLinesPerBlock = 24;            ///< a notice is cut into labels of this many lines
const Color cInk = Color::Hex(0x1d2b53);
const Color cOutline = Color::Hex(0x10204a);

// Shrinking to fit lets a translated text of unknown length stay inside `box`, so `size` is the
// largest letter size rather than a fixed one. Callers set outline and alignment on the returned
// label.
engine::Label& Caption(SceneObject& parent, const std::string& name, const std::string& text, float size, Color color,
                       Vec2 at, Vec2 box) {
    engine::Label& label = Layout::Text(parent, name, text, size, color, at, box);
    label.mBold = true;
    label.mShrinkToFit = true;
    return label;
}

/// A window button: a picture with its caption, calling `onClick` on the window while it exists.
template <class Window>
engine::Button& Control(SceneObject& parent, const std::string& name, const std::string& sprite, Vec2 at, Vec2 size,
                        const std::string& caption, Window& window, std::function<void(Window&)> onClick) {
    engine::Image& face = Layout::Picture(parent, name, sprite, at, size);
    // Sprites are shared by controls of different proportions, so the picture has to stretch to
    // exactly `size`.
    face.mPreserveAspect = false;
    engine::Button& button = attach_button::AddButtonTo(face.Object());
    // An empty caption makes no label at all, which leaves callers free to add labels of their own
    // to the face. With cControl the caption's box is 360 by 74, a margin of 20 at each side and
    // 15 above and below.
    if (!caption.empty()) {
        Caption(face.Object(), "Caption", caption, 38.0f, Color::White(), {0.0f, 3.0f},
                {size.x - 40.0f, size.y - 30.0f})
            .mOutline = cOutline.WithAlpha(0.85f);
    }
    // The listener holds a Ref and looks the window up at each tap. A plain reference captured
    // here would dangle if the button's listener ran after the window component was gone.
    // `onClick` is copied into the listener, so it may be a temporary.
    button.AddListener([target = engine::Ref<Window>(window), onClick] {
        if (Window* w = target.Get()) {
            onClick(*w);
        }
    });
    return button;
}

// Positions are relative to the panel's centre with y pointing up, so higher rows sit lower. Row
// 8, column 1 gives {212, 440 - 8 * 128} = {212, -584}. That control ends at -636, and the panel
// ends at -680; the key hint fits in the strip between. Columns and rows are both 24 apart, and a
// column other than 0 counts as the right one.
Vec2 Cell(int row, int column) {
    return {column == 0 ? -cColumnX : cColumnX, cFirstRowY - static_cast<float>(row) * cRowStep};
}

/// A text field: a white plate that opens the keyboard, with a caption above the typed text.
engine::Label& Field(SceneObject& parent, const std::string& name, Vec2 at, const std::string& hint,
                     Scene_DebugWindow& window, Scene_DebugWindow::eField field) {
    // The plate passes an empty caption to Control and adds two labels itself. `field` is captured
    // by value because the tap comes long after this function has returned.
    engine::Button& button =
        Control<Scene_DebugWindow>(parent, name, WindowsAssets::cDebugFieldSprite, at, cControl, "", window,
                                   [field](Scene_DebugWindow& w) { w.EditField(field); });
    SceneObject& face = button.Object();
    engine::Label& caption =
        Caption(face, "Hint", hint, 24.0f, Color::Hex(0x5a6485), {-120.0f, 32.0f}, {140.0f, 30.0f});
    caption.mAlign = engine::TextAlign::Left;
    // This label starts empty and is the one returned, so the caller can store it in the layout
    // for the window to fill. The hint above it keeps its text.
    engine::Label& text = Caption(face, "Text", "", 40.0f, cInk, {10.0f, -8.0f}, {360.0f, 56.0f});
    return text;
}

// The component is added before any control because every Control call needs the window to bind
// to. SetPanel and SetLayout come last, when the panel has its children and the pointers in the
// layout are filled in.
void BuildDebugWindow(SceneObject& root) {
    root.Transform().SetSize(cScreen);
    // The yard stays live under the window (it is not paused); only the panel takes touches.
    Scene_DebugWindow& window = root.AddComponent<Scene_DebugWindow>();
    engine::Image& panel = Layout::Picture(root, "Panel", WindowsAssets::cDebugPanelSprite, {0.0f, 0.0f}, cDebugPanel);
    panel.mPreserveAspect = false;
    SceneObject& p = panel.Object();
    p.AddComponent<engine::HitArea>(); // a tap between the controls does not reach the yard
    Caption(p, "Title", GameText("debug.title"), 64.0f, Color::White(), {0.0f, 610.0f}, {600.0f, 90.0f}).mOutline =
        cOutline;
    Control<Scene_DebugWindow>(p, "DebugClose", WindowsAssets::cCloseButtonSprite, {405.0f, 610.0f}, {100.0f, 100.0f},
                               "", window, [](Scene_DebugWindow& w) { w.Close(); });

    using W = Scene_DebugWindow;
    // One row of the button table: object name, sprite, caption, grid cell and the window method
    // to call. The 15 entries leave column 0 of rows 4, 5 and 6 free for the background choice and
    // the two input fields made after the loop; a new entry must not reuse those cells.
    struct Entry {
        const char* mName;
        const char* mSprite;
        std::string mCaption;
        int mRow;
        int mColumn;
        void (W::*mCall)();
    };
    const Entry entries[] = {
        {"Debug_AddCoin", WindowsAssets::cGreenButtonSprite, GameText("debug.add_coin"), 0, 0, &W::Debug_AddCoin},
        {"Debug_AddMedal", WindowsAssets::cGreenButtonSprite, GameText("debug.add_medal"), 0, 1, &W::Debug_AddMedal},
        {"Debug_AddExchangeCoin", WindowsAssets::cGreenButtonSprite, GameText("debug.add_exchange_coin"), 1, 0,
         &W::Debug_AddExchangeCoin},
        {"Debug_AddBonusCount", WindowsAssets::cGreenButtonSprite, GameText("debug.add_bonus_count"), 1, 1,
         &W::Debug_AddBonusCount},
        {"Debug_Drone", WindowsAssets::cBlueButtonSprite, GameText("debug.drone"), 2, 0, &W::Debug_Drone},
        {"Debug_SpeedUpOff", WindowsAssets::cBlueButtonSprite, GameText("debug.speedup_off"), 2, 1,
         &W::Debug_SpeedUpOff},
        {"Debug_ResetHighestTrain", WindowsAssets::cRedButtonSprite, GameText("debug.reset_highest"), 3, 0,
         &W::Debug_ResetHighestTrain},
        {"Debug_AllDestroy", WindowsAssets::cRedButtonSprite, GameText("debug.destroy_all"), 3, 1,
         &W::Debug_AllDestroy},
        {"Debug_Stage", WindowsAssets::cBlueButtonSprite, GameText("debug.set_background"), 4, 1, &W::Debug_Stage},
        {"Debug_AddExp", WindowsAssets::cGreenButtonSprite, GameText("debug.add_exp"), 5, 1, &W::Debug_AddExp},
        {"DebugRare", WindowsAssets::cBlueButtonSprite, "", 6, 1, &W::ToggleRare},
        {"Debug_CreateTrain", WindowsAssets::cGreenButtonSprite, GameText("debug.create_train"), 7, 1,
         &W::Debug_CreateTrain},
        {"DebugLicense", WindowsAssets::cBlueButtonSprite, GameText("debug.notices"), 8, 0, &W::OpenLicense},
        {"DebugMedalExchange", WindowsAssets::cBlueButtonSprite, GameText("debug.medal_exchange"), 8, 1,
         &W::OpenMedalExchange},
        {"DebugSaveReplay", WindowsAssets::cBlueButtonSprite, GameText("debug.save_replay"), 7, 0, &W::SaveReplay},
    };
    // The window's own struct of label pointers, not engine::Layout, which the surrounding calls
    // use to make pictures and nodes.
    Scene_DebugWindow::Layout layout;
    for (const Entry& e : entries) {
        // Copies the member pointer out of the entry. The table is a local array that ends with
        // this function, so a listener that kept a reference to `e` would read a dead object.
        const auto call = e.mCall;
        engine::Button& button = Control<W>(p, e.mName, e.mSprite, Cell(e.mRow, e.mColumn), cControl, e.mCaption,
                                            window, [call](W& w) { (w.*call)(); });
        // The rare switch has an empty caption in the table, so Control made no label for it. It
        // gets one here with the same box and outline as the others, but its address is kept so
        // that the window can change the text.
        if (std::string(e.mName) == "DebugRare") {
            layout.mRareState = &Caption(button.Object(), "Caption", "", 38.0f, Color::White(), {0.0f, 3.0f},
                                         {cControl.x - 40.0f, cControl.y - 30.0f});
            layout.mRareState->mOutline = cOutline.WithAlpha(0.85f);
        }
    }
    // The background drop-down: each tap shows the next choice; Debug_Stage applies it.
    engine::Button& stage = Control<W>(p, "DebugStageSelect", WindowsAssets::cDebugFieldSprite, Cell(4, 0), cControl,
                                       "", window, [](W& w) { w.NextStage(); });
    Caption(stage.Object(), "Hint", GameText("debug.background_hint"), 24.0f, Color::Hex(0x5a6485), {-120.0f, 32.0f},
            {140.0f, 30.0f})
        .mAlign = engine::TextAlign::Left;
    // Holds the name of the current choice and starts empty. It has the same place and size as the
    // text of the input fields, so the three plates in column 0 look alike.
    layout.mStageChoice = &Caption(stage.Object(), "Text", "", 40.0f, cInk, {10.0f, -8.0f}, {360.0f, 56.0f});
    Layout::Picture(stage.Object(), "Arrow", WindowsAssets::cDropdownSprite, {160.0f, -8.0f}, {40.0f, 40.0f});
    layout.mInputExp = &Field(p, "DebugExpInput", Cell(5, 0), GameText("debug.exp_field"), window, W::eField::EXP);
    layout.mInputTrainID =
        &Field(p, "DebugTrainID", Cell(6, 0), GameText("debug.train_id_field"), window, W::eField::TRAIN_ID);
    // Under the grid, across the panel.
    Caption(p, "KeyHint",
            p.GetEngine().GetPlatform().HasKeyboard() ? GameText("debug.key_hint") : GameText("debug.touch_hint"),
            28.0f, cInk, {0.0f, Cell(8, 0).y - cControl.y * 0.5f - 22.0f}, {2.0f * cColumnX + cControl.x, 40.0f});
    window.SetPanel(p);
    window.SetLayout(layout);
}

/// The notices, one heading per component and the text in blocks of lines under it.
void FillNotices(SceneObject& content, engine::Resources& resources) {
    const auto index = resources.LoadText(WindowsAssets::cLicenseIndex);
    // Without the index there are no components to list, so the window opens with an empty scroll
    // area and the loss is only logged.
    if (index == nullptr) {
        engine::Log::Error(std::string("the notices index is missing: ") + WindowsAssets::cLicenseIndex);
        return;
    }
    const float width = content.Transform().Size().x;
    // Counts text blocks across all components, not per component, so that each block's object
    // name ends in a different number.
    int part = 0;
    for (const Scene_LicenseSC::Component& component : Scene_LicenseSC::ParseIndex(index->mText)) {
        // The heading is made before its notice is loaded. If the notice is missing, the heading
        // therefore stays in the list with no text under it, and the loop goes on with the next
        // component.
        engine::Label& heading =
            Caption(content, "Heading_" + component.mName, component.mHeading, 48.0f, cInk, {}, {width, 80.0f});
        heading.mAlign = engine::TextAlign::Left;
        const auto notice = resources.LoadText(WindowsAssets::cLicenseFolder + component.mName);
        if (notice == nullptr) {
            engine::Log::Error("a notice is missing: " + std::string(WindowsAssets::cLicenseFolder) + component.mName);
            continue;
        }
        // The wrapping must use the letter size and width of the labels made below. If they
        // differ, lines could break at other places than counted here and the block heights would
        // no longer match the text.
        engine::DrawText style;
        style.fontSize = cNoticeSize;
        const std::string text =
            engine::Label::WrapToWidth(content.GetEngine(), Scene_LicenseSC::Prepare(notice->mText), style, width);
        // Cuts the wrapped text into consecutive blocks at line ends. `end` moves past one newline
        // per step, or to the end of the text when none is left, so every pass consumes something
        // and the loop ends. A text of 50 lines gives blocks of 24, 24 and 2; an empty text gives
        // none.
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = start;
            int lines = 0;
            while (end < text.size() && lines < cLinesPerBlock) {
                const std::size_t next = text.find('\n', end);
                end = next == std::string::npos ? text.size() : next + 1;
                ++lines;
            }
            std::string block = text.substr(start, end - start);
            // The newline that closes a block is dropped, since the next block is a separate label
            // and starts on a new row anyway. Only one is removed, so blank lines before it stay
            // and still count in `lines`.
            if (!block.empty() && block.back() == '\n') {
                block.pop_back();
            }
            const float height = static_cast<float>(lines) * cNoticeSize * cNoticeLine;
            engine::Label& body = Layout::Text(content, "Notice_" + component.mName + "_" + std::to_string(part++),
                                               block, cNoticeSize, cInk, {}, {width, height});
            body.mAlign = engine::TextAlign::Left;
            start = end;
        }
    }
}

// The text is filled in while the window is built, so the notices are read and wrapped again for
// each window made from the template. Unlike the debug window, this one covers the whole screen
// with a veil that takes touches.
void BuildLicense(SceneObject& root) {
    root.Transform().SetSize(cScreen);
    Layout::Panel(root, "Veil", Color::Black().WithAlpha(0.55f), {}, cScreen)
        .Object()
        .AddComponent<engine::HitArea>(); // nothing under the window takes a touch
    Scene_LicenseSC& window = root.AddComponent<Scene_LicenseSC>();
    engine::Image& panel =
        Layout::Picture(root, "Panel", WindowsAssets::cDebugPanelSprite, {0.0f, -30.0f}, cLicensePanel);
    panel.mPreserveAspect = false;
    SceneObject& p = panel.Object();
    Caption(p, "Title", GameText("notices.title"), 64.0f, Color::White(), {0.0f, 780.0f}, {640.0f, 90.0f}).mOutline =
        cOutline;
    Control<Scene_LicenseSC>(p, "LicenseClose", WindowsAssets::cCloseButtonSprite, {425.0f, 780.0f}, {100.0f, 100.0f},
                             "", window, [](Scene_LicenseSC& w) { w.Close(); });
    SceneObject& viewport = Layout::Node(p, "Notices", {0.0f, -60.0f}, cLicenseView);
    // FillNotices reads its text width from this node, so the width must be set before the call:
    // 880 - 30 = 850. The height starts at 0 because the rows are not known yet.
    SceneObject& content = Layout::Node(viewport, "Content", {}, {cLicenseView.x - 30.0f, 0.0f});
    engine::ScrollView& view = viewport.AddComponent<engine::ScrollView>();
    view.mArrangeRows = true;
    view.mSpacing = 8.0f;
    view.mPadding = 12.0f;
    view.SetContent(content);
    FillNotices(content, root.GetEngine().GetResources());
    // Comes after FillNotices so that the view lays out the rows that now exist.
    view.Refresh();
    window.SetPanel(p);
}

} // namespace

void RegisterDebugTemplates(engine::TemplateLibrary& templates) {
    templates.Register(WindowsAssets::cDebugTemplate, BuildDebugWindow);
    templates.Register(WindowsAssets::cLicenseTemplate, BuildLicense);
}

void BuildDebugOpener(SceneObject& canvas) {
    engine::Image& face =
        Layout::Picture(canvas, "DebugOpen", WindowsAssets::cDebugButtonSprite, {465.0f, 530.0f}, {110.0f, 110.0f});
    // The manager is looked up at the time of the tap, not when the button is made. With no
    // instance the tap does nothing.
    attach_button::AddButtonTo(face.Object()).AddListener([] {
        if (SceneManagers* scenes = SceneManagers::Instance()) {
            scenes->DebugWindow();
        }
    });
}
