#include "engine/ScrollView.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/HitArea.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/ScriptRunner.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlSurfaceRenderer.h"
#include "engine/sdl/SdlWindowRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// A list of 20 rows in a 600 x 450 viewport at the screen centre, above a full-screen backdrop
/// that takes the touches nothing else takes. Row i is 100 units high and holds a 560 x 80 button
/// "Buy<i>"; at offset 0 row i spans y 225 - 100 (i + 1) .. 225 - 100 i.
class ScrollViewTest : public ::testing::Test {
protected:
    static constexpr int cRows = 20;
    static constexpr float cRowHeight = 100.0f;
    static constexpr float cViewTop = 225.0f;
    static constexpr float cViewBottom = -225.0f;

    void SetUp() override {
        SceneObject& backdrop = mEngine.CreateObject("Backdrop");
        backdrop.Transform().SetSize({cReferenceWidth, cReferenceHeight});
        backdrop.AddComponent<HitArea>();
        SceneObject& list = mEngine.CreateObject("List");
        list.Transform().SetSize({600.0f, 450.0f});
        mView = &list.AddComponent<ScrollView>();
        mView->mArrangeRows = true;
        SceneObject& content = Layout::Node(list, "Content", {}, {600.0f, 0.0f});
        for (int i = 0; i < cRows; ++i) {
            Image& row = Layout::Panel(content, "Row" + std::to_string(i), Color::White(), {}, {600.0f, cRowHeight});
            Image& buy = Layout::Panel(row.Object(), "Buy" + std::to_string(i), Color::White(), {}, {560.0f, 80.0f});
            buy.Object().AddComponent<Button>().AddListener([this, i] { mClicks.push_back(i); });
        }
        mEngine.Step();
    }

    void Down(Vec2 at) { mEngine.QueueInput({InputEvent::Type::TouchDown, at}); }
    void Move(Vec2 at) { mEngine.QueueInput({InputEvent::Type::TouchMove, at}); }
    void Up(Vec2 at) { mEngine.QueueInput({InputEvent::Type::TouchUp, at}); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            mEngine.Step();
        }
    }
    /// Runs frames until the list rests; false when it still moves after ten seconds.
    bool Settle() {
        for (int i = 0; i < 600 && mView->IsMoving(); ++i) {
            mEngine.Step();
        }
        return !mView->IsMoving();
    }
    SceneObject& Buy(int row) { return *mEngine.FindObject("Buy" + std::to_string(row)); }
    Rect ButtonRect(int row) { return Buy(row).GetComponent<HitArea>()->WorldRect(); }

    int Run(const std::string& script, std::string& errors) {
        std::istringstream in(script);
        testing::internal::CaptureStderr();
        const int status = mRunner.Run(in);
        errors = testing::internal::GetCapturedStderr();
        return status;
    }

    HeadlessPlatform mPlatform;
    Engine mEngine{mPlatform, Engine::Options{}};
    std::ostringstream mOut;
    ScriptRunner mRunner{mEngine, mOut};
    ScrollView* mView = nullptr;
    std::vector<int> mClicks;
};

TEST_F(ScrollViewTest, RowsStackFromTheTopAndTheContentSpansThem) {
    EXPECT_FLOAT_EQ(mView->MaxScrollOffset(), cRows * cRowHeight - 450.0f);
    EXPECT_FLOAT_EQ(ButtonRect(0).center.y, cViewTop - 50.0f);
    EXPECT_FLOAT_EQ(ButtonRect(7).center.y, cViewTop - 750.0f);
    // A hidden row leaves no gap: the rows below move up and the list gets shorter.
    mEngine.FindObject("Row3")->SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(ButtonRect(4).center.y, cViewTop - 350.0f);
    EXPECT_FLOAT_EQ(mView->MaxScrollOffset(), (cRows - 1) * cRowHeight - 450.0f);
}

TEST_F(ScrollViewTest, TheContentFollowsTheFingerAndAHeldFingerLeavesItThere) {
    // The touch goes down on a button; once it becomes a drag the button lets go.
    Down({0.0f, -100.0f});
    Frames(1);
    EXPECT_TRUE(Buy(3).GetComponent<Button>()->IsPressed());
    Move({20.0f, -90.0f}); // still within a tap's wobble
    Frames(1);
    EXPECT_FLOAT_EQ(mView->ScrollOffset(), 0.0f);
    EXPECT_TRUE(Buy(3).GetComponent<Button>()->IsPressed());
    for (const float y : {-40.0f, 50.0f, 100.0f}) {
        Move({20.0f, y});
        Frames(1);
        EXPECT_FLOAT_EQ(mView->ScrollOffset(), y + 100.0f); // the whole way from the touch-down
    }
    EXPECT_FALSE(Buy(3).GetComponent<Button>()->IsPressed());
    EXPECT_FLOAT_EQ(ButtonRect(0).center.y, cViewTop - 50.0f + 200.0f);
    // Back down by the finger's way, then held still before lifting: no gliding.
    Move({20.0f, 30.0f});
    Frames(6);
    Up({20.0f, 30.0f});
    Frames(1);
    EXPECT_FALSE(mView->IsMoving());
    EXPECT_FLOAT_EQ(mView->ScrollOffset(), 130.0f);
    EXPECT_TRUE(mClicks.empty());
}

TEST_F(ScrollViewTest, AFlickGlidesOnSlowsDownAndStopsWithinTheEnds) {
    mView->SetScrollOffset(300.0f);
    Down({0.0f, -150.0f});
    for (int i = 1; i <= 5; ++i) {
        Move({0.0f, -150.0f + 40.0f * static_cast<float>(i)});
        Frames(1);
    }
    Up({0.0f, 50.0f});
    Frames(1);
    // The finger left the content at 500; it glides on from the frame it was lifted in.
    const float released = mView->ScrollOffset();
    EXPECT_GT(released, 500.0f);
    ASSERT_TRUE(mView->IsMoving());
    float last = released;
    float lastStep = 1e9f;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        const float step = mView->ScrollOffset() - last;
        EXPECT_GT(step, 0.0f);
        EXPECT_LT(step, lastStep); // slowing down
        last = mView->ScrollOffset();
        lastStep = step;
    }
    ASSERT_TRUE(Settle());
    const float rest = mView->ScrollOffset();
    // The last four frames' 120 units make 1800 units a second; keeping 90 % a frame, that glides
    // on for about 1800 / 60 / (1 - 0.9) = 300 units.
    EXPECT_GT(rest, 500.0f + 250.0f);
    EXPECT_LT(rest, 500.0f + 300.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(mView->ScrollOffset(), rest);
    EXPECT_TRUE(mClicks.empty());
}

TEST_F(ScrollViewTest, AFingerOnAFastGlidingListStopsItAndClicksNothing) {
    Down({0.0f, -150.0f});
    for (int i = 1; i <= 5; ++i) {
        Move({0.0f, -150.0f + 40.0f * static_cast<float>(i)});
        Frames(1);
    }
    Up({0.0f, 50.0f});
    Frames(3);
    ASSERT_TRUE(mView->IsMoving());
    // A tap on a button of the moving list.
    const Vec2 at = ButtonRect(6).center;
    Down(at);
    Frames(1);
    const float caught = mView->ScrollOffset();
    Frames(2);
    EXPECT_FLOAT_EQ(mView->ScrollOffset(), caught);
    EXPECT_FALSE(Buy(6).GetComponent<Button>()->IsPressed());
    Up(at);
    Frames(5);
    EXPECT_FALSE(mView->IsMoving());
    EXPECT_FLOAT_EQ(mView->ScrollOffset(), caught);
    EXPECT_TRUE(mClicks.empty());
}

TEST_F(ScrollViewTest, TheEndsStopTheListHard) {
    // Pulling the top down does nothing.
    Down({0.0f, 100.0f});
    Move({0.0f, -200.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(mView->ScrollOffset(), 0.0f);
    Up({0.0f, -200.0f});
    Frames(1);
    EXPECT_FALSE(mView->IsMoving());
    EXPECT_FLOAT_EQ(mView->ScrollOffset(), 0.0f);

    // Dragging past the bottom end stops there; a hard flick toward it stops there too.
    const float highest = mView->MaxScrollOffset();
    mView->SetScrollOffset(highest - 100.0f);
    Down({0.0f, -200.0f});
    Move({0.0f, 200.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(mView->ScrollOffset(), highest);
    Up({0.0f, 200.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(mView->ScrollOffset(), highest);
    mView->SetScrollOffset(highest - 300.0f);
    Down({0.0f, -200.0f});
    for (int i = 1; i <= 4; ++i) {
        Move({0.0f, -200.0f + 90.0f * static_cast<float>(i)});
        Frames(1);
    }
    Up({0.0f, 160.0f});
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(mView->ScrollOffset(), highest);
    EXPECT_FLOAT_EQ(ButtonRect(cRows - 1).center.y, cViewBottom + 50.0f);

    // A list that gets shorter while scrolled to its end is kept within its new end.
    for (int i = 10; i < cRows; ++i) {
        mEngine.FindObject("Row" + std::to_string(i))->SetActive(false);
    }
    Frames(1);
    EXPECT_FLOAT_EQ(mView->ScrollOffset(), 10 * cRowHeight - 450.0f);
}

TEST_F(ScrollViewTest, AShortTouchIsATapAndALongerOneAlongTheListADrag) {
    const struct {
        Vec2 mMove; // from the button's centre
        bool mClicks;
    } cases[] = {
        {{0.0f, 5.0f}, true},   {{0.0f, -11.5f}, true},  {{30.0f, 8.0f}, true}, // sideways does not scroll
        {{0.0f, 12.5f}, false}, {{0.0f, -13.0f}, false}, {{0.0f, 60.0f}, false},
    };
    for (const auto& c : cases) {
        mView->SetScrollOffset(100.0f);
        mClicks.clear();
        const Vec2 start = ButtonRect(3).center;
        Down(start);
        Frames(1);
        Move(start + c.mMove);
        Frames(1);
        Up(start + c.mMove);
        Frames(1);
        ASSERT_TRUE(Settle());
        const std::string where = std::to_string(c.mMove.x) + ", " + std::to_string(c.mMove.y);
        EXPECT_EQ(mClicks, c.mClicks ? std::vector<int>{3} : std::vector<int>{}) << where;
        EXPECT_FLOAT_EQ(mView->ScrollOffset(), c.mClicks ? 100.0f : 100.0f + c.mMove.y) << where;
        EXPECT_FALSE(Buy(3).GetComponent<Button>()->IsPressed()) << where;
    }
    // A touch between rows, on the viewport itself, drags as well.
    mEngine.FindObject("Row3")->Transform().SetSize({600.0f, 200.0f});
    mView->SetScrollOffset(0.0f);
    Frames(1);
    Down({0.0f, -130.0f}); // below Buy3, inside its taller row
    Move({0.0f, -60.0f});
    Frames(1);
    Up({0.0f, -60.0f});
    ASSERT_TRUE(Settle());
    EXPECT_GT(mView->ScrollOffset(), 69.0f);
}

TEST_F(ScrollViewTest, RowsOutsideTheViewportAreNeitherDrawnNorTouched) {
    mView->SetScrollOffset(30.0f); // row 0 sticks out at the top, row 4 at the bottom
    const RenderList frame = mEngine.BuildRenderList();
    int rows = 0;
    for (const DrawItem& item : frame.items) {
        ASSERT_EQ(item.kind, DrawItem::Kind::Quad);
        ASSERT_TRUE(item.clip.has_value());
        EXPECT_EQ(item.clip->center, Vec2{});
        EXPECT_EQ(item.clip->size, (Vec2{600.0f, 450.0f}));
        EXPECT_TRUE(item.clip->Overlaps(Rect{item.quad.center, item.quad.size}));
        rows += item.quad.size.x == 600.0f ? 1 : 0;
    }
    EXPECT_EQ(rows, 5); // rows 0 to 4 reach into the viewport, rows 5 to 19 are left out

    // Row 0's button sticks out above the viewport: only its inside part takes touches.
    EXPECT_EQ(mEngine.HitTest({0.0f, 210.0f}), &Buy(0));
    EXPECT_EQ(mEngine.HitTest({0.0f, 240.0f}), mEngine.FindObject("Backdrop"));
    EXPECT_EQ(mEngine.HitTest({0.0f, -700.0f}), mEngine.FindObject("Backdrop")); // where row 9 would be
    Down({0.0f, 240.0f});
    Frames(1);
    Up({0.0f, 240.0f});
    Frames(1);
    EXPECT_TRUE(mClicks.empty());
}

TEST_F(ScrollViewTest, ContentPaintsOnlyInsideTheViewport) {
    for (int i = 0; i < cRows; ++i) {
        Label& label = Layout::Text(*mEngine.FindObject("Row" + std::to_string(i)), "Caption",
                                    "ROW " + std::to_string(i), 90.0f, Color::White(), {}, {600.0f, 100.0f});
        label.mOutline = Color::White();
    }
    mView->SetScrollOffset(30.0f);
    Frames(1);
    SdlSurfaceRenderer renderer;
    const SDL_Surface* shot = renderer.Render(mEngine.BuildRenderList());
    ASSERT_NE(shot, nullptr);
    int inside = 0;
    int outside = 0;
    for (int py = 0; py < shot->h; ++py) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(shot->pixels) + py * shot->pitch);
        for (int px = 0; px < shot->w; ++px) {
            if ((row[px] & 0xffffffu) == 0) {
                continue; // the black background
            }
            const float x = static_cast<float>(px) + 0.5f - 540.0f;
            const float y = 960.0f - static_cast<float>(py) - 0.5f;
            const bool within = std::fabs(x) < 300.0f && std::fabs(y) < 225.0f;
            ++(within ? inside : outside);
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(inside, 600 * 450); // white rows fill the viewport to its edges
}

TEST(ClipTest, AWindowClipsWhereTheLetterboxedPictureSays) {
    // 800 x 960 letterboxes the 1080 x 1920 screen into 540 x 960 at x = 130, half size.
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    SdlPlatform::Options options;
    options.mTitle = "test";
    options.mWidth = 800;
    options.mHeight = 960;
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create(options, error);
    ASSERT_TRUE(platform) << error;
    RenderList frame;
    frame.background = Color::Blue();
    DrawItem item;
    item.quad.size = {cReferenceWidth, cReferenceHeight};
    item.quad.tint = Color::Red();
    item.clip = Rect{{100.0f, -200.0f}, {400.0f, 600.0f}}; // x -100..300, y -500..100
    frame.items = {item};
    platform->GetRenderer().Present(frame);

    SDL_Renderer& renderer = platform->GetWindowRenderer().GetSdlRenderer();
    SDL_RenderSetLogicalSize(&renderer, 0, 0); // read in window pixels
    std::vector<std::uint32_t> pixels(800 * 960);
    ASSERT_EQ(SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 800 * 4), 0);
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 800 + x)] & 0xffffffu; };
    // The clip spans window x 130 + (540 - 100) / 2 = 350 .. 550 and y (960 - 100) / 2 = 430 .. 730.
    EXPECT_EQ(at(345, 600), 0x0000ffu);
    EXPECT_EQ(at(355, 600), 0xff0000u);
    EXPECT_EQ(at(545, 600), 0xff0000u);
    EXPECT_EQ(at(555, 600), 0x0000ffu);
    EXPECT_EQ(at(450, 425), 0x0000ffu);
    EXPECT_EQ(at(450, 435), 0xff0000u);
    EXPECT_EQ(at(450, 725), 0xff0000u);
    EXPECT_EQ(at(450, 735), 0x0000ffu);
    platform.reset();
    if (previous != nullptr) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
}

TEST_F(ScrollViewTest, ShowDragsARowIntoViewAndPressRefusesRowsClippedAway) {
    std::string errors;
    EXPECT_EQ(Run("press Buy17\n", errors), 2);
    EXPECT_EQ(errors, "line 1: button Buy17 is not visible (scroll it into view with show Buy17)\n");
    EXPECT_EQ(Run("frames 1\npress Buy4\n", errors), 2); // partly below the viewport
    EXPECT_EQ(errors, "line 2: button Buy4 is not visible (scroll it into view with show Buy4)\n");
    EXPECT_TRUE(mClicks.empty());

    const int before = mEngine.FrameCount();
    EXPECT_EQ(Run("show Buy17\npress Buy17\n", errors), 0) << errors;
    EXPECT_EQ(mClicks, std::vector<int>{17});
    EXPECT_GT(mEngine.FrameCount() - before, 30); // real drags take frames
    // Moved no further than needed: the button's bottom edge sits on the viewport's.
    EXPECT_NEAR(ButtonRect(17).Bottom(), cViewBottom, 1.0f);
    EXPECT_TRUE(ScrollView::IsFullyVisible(Buy(17), ButtonRect(17)));

    // Back up, a short way and a long way; a visible button needs no drag at all.
    EXPECT_EQ(Run("show Buy14\nshow Buy1\n", errors), 0) << errors;
    EXPECT_NEAR(ButtonRect(1).Top(), cViewTop, 1.0f);
    const float offset = mView->ScrollOffset();
    const int frame = mEngine.FrameCount();
    EXPECT_EQ(Run("show Buy2\n", errors), 0) << errors;
    EXPECT_EQ(mEngine.FrameCount(), frame);
    EXPECT_FLOAT_EQ(mView->ScrollOffset(), offset);
    // A distance shorter than a tap's wobble is dragged too.
    mView->SetScrollOffset(mView->ScrollOffset() + 5.0f);
    EXPECT_EQ(Run("show Buy1\npress Buy1\n", errors), 0) << errors;
    EXPECT_EQ(mClicks, (std::vector<int>{17, 1}));
}

TEST_F(ScrollViewTest, ShowSaysClearlyWhatItCannotDo) {
    SceneObject& loose = mEngine.CreateObject("Loose");
    loose.Transform().SetAnchoredPosition(Vec2{0.0f, -600.0f});
    loose.AddComponent<Button>();
    Frames(1);
    std::string errors;
    EXPECT_EQ(Run("show Loose\n", errors), 0) << errors; // not in a list: nothing to do

    const struct {
        const char* mScript;
        const char* mError;
    } cases[] = {
        {"show\n", "line 1: usage: show NAME\n"},
        {"show Nobody\n", "line 1: no active button named Nobody\n"},
        {"show Buy19 Buy18\n", "line 1: usage: show NAME\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.mScript, errors), 2) << c.mScript;
        EXPECT_EQ(errors, c.mError);
    }

    // A button taller than the list can never be seen whole.
    mEngine.FindObject("Buy12")->Transform().SetSize({560.0f, 500.0f});
    EXPECT_EQ(Run("show Buy12\n", errors), 2);
    EXPECT_EQ(errors,
              "line 1: button Buy12 cannot be scrolled fully into view (larger than its list or beyond its ends)\n");

    // Something over the list takes the finger: the drag cannot move it.
    SceneObject& cover = mEngine.CreateObject("Cover");
    cover.Transform().SetSize({800.0f, 800.0f});
    cover.AddComponent<HitArea>();
    Frames(1);
    EXPECT_EQ(Run("show Buy15\n", errors), 2);
    EXPECT_EQ(errors, "line 1: the list of button Buy15 did not follow the drag (is something covering it?)\n");
    EXPECT_FLOAT_EQ(mView->ScrollOffset(), 0.0f);
}

TEST_F(ScrollViewTest, PressWaitsForAGlidingListToRest) {
    Down({0.0f, -150.0f});
    for (int i = 1; i <= 5; ++i) {
        Move({0.0f, -150.0f + 30.0f * static_cast<float>(i)});
        Frames(1);
    }
    Up({0.0f, 0.0f});
    Frames(1);
    ASSERT_TRUE(mView->IsMoving());
    std::string errors;
    // Buy5 is inside the viewport now and for a few frames more.
    ASSERT_TRUE(ScrollView::IsFullyVisible(Buy(5), ButtonRect(5)));
    EXPECT_EQ(Run("press Buy5\n", errors), 2);
    EXPECT_EQ(errors, "line 1: button Buy5 is in a list that is still moving (wait a few frames)\n");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Run("show Buy5\npress Buy5\n", errors), 0) << errors;
    EXPECT_EQ(mClicks, std::vector<int>{5});
}

} // namespace
