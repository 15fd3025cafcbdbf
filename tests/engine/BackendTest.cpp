/*
 * Exercises the SDL and headless backends through their real output: frames are saved as PNG files
 * and read back pixel by pixel, sounds run through SDL's disk and dummy drivers, and synthetic SDL
 * events are polled back as engine input. Small helpers build draw items, pictures and WAV files
 * in a folder of the test's own; the drawing tests put items into a RenderList, hand it to a
 * renderer or canvas, and compare pixels, fill counts and load counters. The order of frames
 * inside a test matters, because rasters, text textures and layer pictures are kept from one draw
 * to the next. Environment variables, the log sink and SDL itself belong to the whole process, so
 * scoped guards set them before a backend is created and put them back afterwards.
 */
#include "engine/Log.h"
#include "engine/headless/HeadlessAudio.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/SdlCanvas.h"
#include "engine/sdl/SdlMixerAudio.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlSurfaceRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <limits>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// ---------------------------------------------------------------------------------------------
// Helpers

/// A fresh folder per test, removed afterwards.
class TempDir {
public:
    // Must be built while a test is running, because the folder name is taken from the current
    // test's info, which is null outside one.
    TempDir() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two runs of the suite at once (sharded, or two builds) apart.
        mPath = fs::temp_directory_path() /
                ("railyard-backend-" + std::to_string(getpid()) + "-" + test->test_suite_name() + "-" + test->name());
        // A run that ended without its destructor may have left a folder behind, and process ids
        // come round again; old files would then mix with the new test's.
        fs::remove_all(mPath);
        // Parameterised tests carry slashes in their suite and test names, so the path can be
        // several folders deep and its parents have to be made as well.
        fs::create_directories(mPath);
    }
    ~TempDir() { fs::remove_all(mPath); }
    // Only joins the path and creates nothing, which is why tests also use it to name files that
    // must not exist.
    std::string File(const std::string& name) const { return (mPath / name).string(); }

private:
    fs::path mPath;
};

/// Sets (or with nullptr unsets) an environment variable for the scope and restores it after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : mName(name) {
        // The old value is copied before the variable is changed, since the pointer from getenv
        // may no longer be valid after setenv. A variable that was not set leaves mOld empty,
        // which is a different state from one set to an empty string.
        if (const char* old = std::getenv(name)) {
            mOld = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty mOld means there was no variable, so it is removed again rather than set to an
        // empty text. Guards for one variable may be nested as long as they end in the reverse
        // order, as scopes do.
        if (mOld) {
            setenv(mName.c_str(), mOld->c_str(), 1);
        } else {
            unsetenv(mName.c_str());
        }
    }

private:
    std::string mName;
    std::optional<std::string> mOld;
};

/// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink holds this object's address, so the capture has to stay where it was built
        // until its destructor reinstates the previous sink. Each line is copied into a string
        // because the view need not outlive the call.
        mPrevious = Log::SetSink([this](Log::eLevel, std::string_view line) { mLines.emplace_back(line); });
    }
    ~LogCapture() { Log::SetSink(mPrevious); }
    // Counts lines, not occurrences: a line that holds the part twice adds one.
    int CountContaining(const std::string& part) const {
        return static_cast<int>(std::count_if(mLines.begin(), mLines.end(),
                                              [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }

private:
    Log::Sink mPrevious;
    std::vector<std::string> mLines;
};

// Center and size are in reference units. An empty file name gives a plain rectangle in the tint
// colour, and a negative width mirrors the image.
DrawItem Quad(const std::string& file, Vec2 center, Vec2 size, Color tint, float rotation = 0.0f,
              BlendMode blend = BlendMode::Alpha) {
    DrawItem item;
    item.kind = DrawItem::Kind::Quad;
    item.quad.imageFile = file;
    item.quad.center = center;
    item.quad.size = size;
    item.quad.rotation = rotation;
    item.quad.tint = tint;
    item.quad.blend = blend;
    return item;
}

/// The same item, flagged as part of the still picture the canvas may keep.
DrawItem Still(DrawItem item) {
    item.staticLayer = true;
    return item;
}

// The text is white so that FindInk, which looks for bright pixels, finds it on a dark background.
// Outline, scale, rotation and boldness keep their defaults; tests that need them set them on the
// returned item.
DrawItem Text(const std::string& text, Vec2 center, Vec2 box, float fontSize, TextAlign align = TextAlign::Center) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.text.text = text;
    item.text.center = center;
    item.text.box = box;
    item.text.fontSize = fontSize;
    item.text.align = align;
    item.text.color = Color::White();
    return item;
}

/// Reads a screenshot back from disk, as any viewer would see it.
SurfacePtr LoadPng(const std::string& file) {
    SurfacePtr loaded(IMG_Load(file.c_str()), &SDL_FreeSurface);
    // A file that could not be read gives an empty pointer, handed on before the conversion below
    // would be called with no surface. Callers have to check the result before they use it.
    if (!loaded) {
        return loaded;
    }
    // A PNG may load in various pixel layouts. Converting to one 32-bit layout lets PixelAtPixel
    // read each pixel as a single 32-bit value.
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
}

/// Renders the frame through a screenshot file and loads that file.
SurfacePtr Shoot(SdlSurfaceRenderer& renderer, const RenderList& frame, const TempDir& dir) {
    // Later shots of a test overwrite the same file. The surface returned by an earlier call is
    // held in memory and stays valid, so two shots can still be compared.
    const std::string file = dir.File("shot.png");
    if (!renderer.SaveScreenshot(frame, file)) {
        return SurfacePtr(nullptr, &SDL_FreeSurface);
    }
    return LoadPng(file);
}

// Plain ints rather than bytes, so that a failure message prints numbers; a stream would print
// 8-bit values as characters.
struct Rgba {
    int r, g, b, a;
};

Rgba PixelAtPixel(const SDL_Surface& surface, int px, int py) {
    // The pitch is the length of a row in bytes and may be more than four times the width, so the
    // row is found in bytes first and the pixel indexed in it afterwards. Coordinates are not
    // checked and must lie on the surface.
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + py * surface.pitch;
    const std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[px];
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface.format, &r, &g, &b, &a);
    return {r, g, b, a};
}

/// The pixel under a point in reference units (origin at the centre, y up).
Rgba PixelAt(const SDL_Surface& surface, float x, float y) {
    // Half of the 1080 x 1920 screen moves the origin to the top left corner, and y is flipped.
    // The point (150, 150) becomes pixel (690, 810), and (539, -959) is the last pixel, (1079,
    // 1919). A y of -960 would already fall one row below the surface.
    return PixelAtPixel(surface, static_cast<int>(540.0f + x), static_cast<int>(960.0f - y));
}

::testing::AssertionResult Near(Rgba actual, Rgba expected, int tolerance = 3) {
    // Compares the three colour channels and leaves alpha out. The tolerance absorbs rounding in
    // blending: a half-bright channel may come out as 127 or 128.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") expected (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ")";
}

/// Bounding box, in reference units, of the pixels brighter than the threshold.
struct Ink {
    // The bounds start inside out, so that the first lit pixel replaces all four. Check mCount
    // before using them: with no ink the two extremes cancel, and CenterX and CenterY return 0,
    // which would pass for perfectly centred.
    int mCount = 0;
    float mLeft = 1e9f, mRight = -1e9f, mBottom = 1e9f, mTop = -1e9f;
    float CenterX() const { return (mLeft + mRight) * 0.5f; }
    float CenterY() const { return (mBottom + mTop) * 0.5f; }
};

Ink FindInk(const SDL_Surface& surface, int threshold = 128) {
    Ink ink;
    for (int py = 0; py < surface.h; ++py) {
        for (int px = 0; px < surface.w; ++px) {
            const Rgba p = PixelAtPixel(surface, px, py);
            // The sum of the channels is compared, so the default threshold asks for more than
            // 384. Pure red adds up to 255 and is missed there but passes a threshold of 60, which
            // asks for more than 180; tests that must see a coloured outline pass the lower value.
            if (p.r + p.g + p.b > threshold * 3) {
                ++ink.mCount;
                // The reverse of PixelAt, so the surface must have the reference size. Bounds are
                // taken at a pixel's left and top edge, which makes the measured width and height
                // one unit less than the number of columns and rows.
                const float x = static_cast<float>(px) - 540.0f;
                const float y = 960.0f - static_cast<float>(py);
                ink.mLeft = std::min(ink.mLeft, x);
                ink.mRight = std::max(ink.mRight, x);
                ink.mBottom = std::min(ink.mBottom, y);
                ink.mTop = std::max(ink.mTop, y);
            }
        }
    }
    return ink;
}

void WriteWhitePng(const std::string& file, int size) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    // A failed ASSERT leaves only this helper, and the calling test goes on. The trouble then
    // shows up a second time as a missing picture in the caller.
    ASSERT_EQ(IMG_SavePNG(surface.get(), file.c_str()), 0);
}

/// A white disc filling a 10 x 10 view box: tiny on purpose, so that drawing it large shows
/// whether it was rasterised at the drawn size.
void WriteWhiteDiscSvg(const std::string& file) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a renderer can open it.
    std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
                        << R"(<circle cx="5" cy="5" r="5" fill="#ffffff"/></svg>)";
}

// WAV files built chunk by chunk, so tests can reorder, pad and lie about sizes.
struct WavChunk {
    // Written as it stands, without padding, so it must be exactly four characters; that is why
    // the format chunk's id ends in a space.
    std::string mId;
    std::vector<std::uint8_t> mBody;
    std::optional<std::uint32_t> mClaimedSize; ///< written instead of the real size
};

// Writes the lowest byte first, as WAV files need: 44100 is 0xAC44 and goes out in four bytes as
// 44 AC 00 00. The count may be at most 4, since a 32-bit value cannot be shifted further.
void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The fields add up to 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes for 16-bit samples. For 22050 Hz in stereo
// the rate field is 22050 * 2 * 2 = 88200 bytes per second, the number that turns a data size into
// a duration.
WavChunk FormatChunk(int rate, int channels) {
    WavChunk chunk{"fmt ", {}, std::nullopt};
    PutLittle(chunk.mBody, 1, 2); // PCM
    PutLittle(chunk.mBody, static_cast<std::uint32_t>(channels), 2);
    PutLittle(chunk.mBody, static_cast<std::uint32_t>(rate), 4);
    PutLittle(chunk.mBody, static_cast<std::uint32_t>(rate * channels * 2), 4); // bytes per second
    PutLittle(chunk.mBody, static_cast<std::uint32_t>(channels * 2), 2);
    PutLittle(chunk.mBody, 16, 2);
    return chunk;
}

/// 16-bit mono square wave of the given peak; 441 Hz at 44.1 kHz.
WavChunk SquareWaveChunk(double seconds, int rate, int peak) {
    WavChunk chunk{"data", {}, std::nullopt};
    const int samples = static_cast<int>(seconds * rate);
    for (int i = 0; i < samples; ++i) {
        // The sign changes every 50 samples, so the pitch follows the sample rate while the peak
        // is reached in each half wave.
        const int value = (i / 50) % 2 == 0 ? peak : -peak;
        // Going through the signed and then the unsigned 16-bit type keeps the two's complement
        // bits of the negative half: -8000 becomes 0xE0C0 and is stored as C0 E0.
        PutLittle(chunk.mBody, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))),
                  2);
    }
    return chunk;
}

// Joins the chunks in the order given, which need not be a sensible one. A claimed size replaces
// only the number in that chunk's header; the bytes written and the outer RIFF size still follow
// the real body.
void WriteRiff(const std::string& file, const std::vector<WavChunk>& chunks) {
    std::vector<std::uint8_t> body{'W', 'A', 'V', 'E'};
    for (const WavChunk& chunk : chunks) {
        body.insert(body.end(), chunk.mId.begin(), chunk.mId.end());
        PutLittle(body, chunk.mClaimedSize.value_or(static_cast<std::uint32_t>(chunk.mBody.size())), 4);
        body.insert(body.end(), chunk.mBody.begin(), chunk.mBody.end());
        // RIFF chunks start at even offsets, and the filler byte is not part of the chunk's stated
        // size. A 5-byte body is announced as 5 but takes up 6; without the filler, a reader would
        // look for the next id one byte too late.
        if (chunk.mBody.size() % 2 == 1) {
            body.push_back(0);
        }
    }
    std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
    PutLittle(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

void WriteSquareWav(const std::string& file, double seconds, int peak = 8000) {
    WriteRiff(file, {FormatChunk(44100, 1), SquareWaveChunk(seconds, 44100, peak)});
}

// ---------------------------------------------------------------------------------------------
// Software rendering, checked on the saved PNG

class SurfaceRendererTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so the renderer's caches and counters
    // start fresh there and then last through the test's frames. The folder is declared first and
    // therefore removed last, after the renderer is gone.
    TempDir mDir;
    SdlSurfaceRenderer mRenderer;
    RenderList mFrame;

    SurfacePtr Render() { return Shoot(mRenderer, mFrame, mDir); }
    /// The lit pixels of the rendered frame; none (and a failure) when it could not be rendered.
    Ink RenderInk(int threshold = 128) {
        const SurfacePtr shot = Render();
        if (!shot) {
            // ADD_FAILURE records the problem and lets the function return a value; the ASSERT
            // macros can be used only in functions that return void.
            ADD_FAILURE() << "the frame was not rendered";
            return {};
        }
        return FindInk(*shot, threshold);
    }
};

TEST_F(SurfaceRendererTest, QuadsLandWhereReferenceUnitsSay) {
    // The three quads touch different borders so that a shifted origin or a flipped axis shows. In
    // pixels they cover columns 1000 to 1079, rows 110 to 209, and the 100 x 100 corner at the
    // bottom left.
    mFrame.background = Color::Hex(0x102030);
    mFrame.items.push_back(Quad("", {500.0f, 0.0f}, {80.0f, 80.0f}, Color::Red()));         // right edge
    mFrame.items.push_back(Quad("", {0.0f, 800.0f}, {100.0f, 100.0f}, Color::Blue()));      // near the top
    mFrame.items.push_back(Quad("", {-490.0f, -910.0f}, {100.0f, 100.0f}, Color::White())); // bottom left corner
    const SurfacePtr shot = Render();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->w, 1080);
    ASSERT_EQ(shot->h, 1920);

    const Rgba background{0x10, 0x20, 0x30, 255};
    // The probes come in opposite pairs: where a quad belongs, and the mirrored place where it
    // would land if an axis were turned round.
    struct Probe {
        int mPx, mPy;
        Rgba mExpected;
    };
    const Probe probes[] = {
        {1079, 960, {255, 0, 0, 255}}, // x = +539: the last column is inside the right-edge quad
        {1030, 960, {255, 0, 0, 255}},   {40, 960, background}, // the mirror position on the left stays empty
        {540, 160, {0, 0, 255, 255}},                           // y = +800 is near the top: y points up
        {540, 1760, background},                                // and not near the bottom
        {0, 1919, {255, 255, 255, 255}},                        // the bottom left pixel
        {1079, 0, background},
    };
    for (const Probe& probe : probes) {
        EXPECT_TRUE(Near(PixelAtPixel(*shot, probe.mPx, probe.mPy), probe.mExpected))
            << "pixel " << probe.mPx << ", " << probe.mPy;
    }
}

TEST_F(SurfaceRendererTest, FillCountsThePixelsEachDrawWritesWithinTheScreenAndItsClip) {
    const std::string png = mDir.File("white.png");
    WriteWhitePng(png, 64);
    constexpr std::int64_t cScreen = 1080 * 1920;
    const struct {
        const char* mWhat;
        DrawItem mItem;
        std::int64_t mPixels; ///< besides the clear
    } cases[] = {
        {"a plain square", Quad("", {0.0f, 0.0f}, {100.0f, 100.0f}, Color::Red()), 100 * 100},
        {"an image", Quad(png, {-200.0f, 300.0f}, {200.0f, 50.0f}, Color::White()), 200 * 50},
        {"a square turned 45 degrees", Quad("", {0.0f, 0.0f}, {100.0f, 100.0f}, Color::Red(), 45.0f), 100 * 100},
        {"a square over the right edge", Quad("", {500.0f, 0.0f}, {100.0f, 100.0f}, Color::Red()), 90 * 100},
        {"a square over the top left corner", Quad(png, {-540.0f, 960.0f}, {100.0f, 100.0f}, Color::White()), 50 * 50},
        {"a square off the screen", Quad("", {900.0f, 0.0f}, {100.0f, 100.0f}, Color::Red()), 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mWhat);
        // The list is replaced, so each case measures one item on top of the clear. The square
        // centred at x = 500 spans 450 to 550, and the screen ends at 540, which leaves 90
        // columns; the one on the corner keeps a quarter, 50 x 50.
        mFrame.items = {test.mItem};
        ASSERT_TRUE(Render());
        const FillStats fill = mRenderer.LastFill();
        EXPECT_EQ(fill.mScreenPixels, cScreen);
        // The total is the whole screen for the clear plus the item's visible area. Turned items
        // have an area that need not come out as a whole number, hence the tolerance of two
        // pixels.
        EXPECT_NEAR(static_cast<double>(fill.mPixels), static_cast<double>(cScreen + test.mPixels), 2.0);
    }

    // A clip rectangle (a scroll view's viewport) limits what is counted as it limits the drawing.
    DrawItem clipped = Quad("", {0.0f, 0.0f}, {100.0f, 100.0f}, Color::Red());
    // The clip is a centre and a size: x from 0 to 50 and y from -20 to 20, wholly inside the
    // square. Each of the two equal items then counts 50 * 40 = 2000 pixels, so drawing one over
    // the other is seen in the number.
    clipped.clip = Rect{{25.0f, 0.0f}, {50.0f, 40.0f}};
    mFrame.items = {clipped, clipped};
    ASSERT_TRUE(Render());
    EXPECT_NEAR(static_cast<double>(mRenderer.LastFill().mPixels), static_cast<double>(cScreen + 2 * 50 * 40), 2.0);
    // Screens() expresses the count as a multiple of the screen: 4000 pixels over 2073600 add
    // about 0.0019 to the 1.0 of the clear.
    EXPECT_NEAR(mRenderer.LastFill().Screens(), 1.0 + 4000.0 / cScreen, 1e-6);
}

TEST_F(SurfaceRendererTest, RotationTurnsCounterClockwiseForPlainAndImageQuads) {
    const std::string png = mDir.File("white.png");
    WriteWhitePng(png, 64);
    for (const std::string& file : {std::string(), png}) {
        SCOPED_TRACE(file.empty() ? "plain quad" : "image quad");
        // The bar reaches 300 units from its centre, and the white probes below lie about 212
        // units out along the diagonal, well inside it.
        mFrame.items = {Quad(file, {0.0f, 0.0f}, {600.0f, 40.0f}, Color::White(), 45.0f)};
        const SurfacePtr shot = Render();
        ASSERT_TRUE(shot);
        // Turned 45 degrees counter-clockwise the bar rises to the right.
        EXPECT_TRUE(Near(PixelAt(*shot, 150.0f, 150.0f), {255, 255, 255, 255}));
        EXPECT_TRUE(Near(PixelAt(*shot, -150.0f, -150.0f), {255, 255, 255, 255}));
        // This is where the bar would be if it turned clockwise.
        EXPECT_TRUE(Near(PixelAt(*shot, 150.0f, -150.0f), {0, 0, 0, 255}));
        // This point lies on the bar before it is turned, so it would be white if the rotation
        // were ignored.
        EXPECT_TRUE(Near(PixelAt(*shot, 250.0f, 0.0f), {0, 0, 0, 255}));
    }
}

TEST_F(SurfaceRendererTest, NegativeSizeMirrorsTheImage) {
    // Left half red, right half blue.
    const std::string png = mDir.File("halves.png");
    // The two colours make the direction visible; a single-coloured picture would look the same
    // when mirrored.
    SurfacePtr halves(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    SDL_Rect left{0, 0, 32, 64};
    SDL_Rect right{32, 0, 32, 64};
    SDL_FillRect(halves.get(), &left, SDL_MapRGBA(halves->format, 255, 0, 0, 255));
    SDL_FillRect(halves.get(), &right, SDL_MapRGBA(halves->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(halves.get(), png.c_str()), 0);

    mFrame.items = {Quad(png, {-300.0f, 0.0f}, {400.0f, 400.0f}, Color::White()),
                    Quad(png, {300.0f, 0.0f}, {-400.0f, 400.0f}, Color::White())};
    const SurfacePtr shot = Render();
    ASSERT_TRUE(shot);
    // The first quad spans x from -500 to -100 and the second from 100 to 500. Red is on the
    // outside of both: on the left of the plain one and, because of the negative width, on the
    // right of the other.
    EXPECT_TRUE(Near(PixelAt(*shot, -400.0f, 0.0f), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(*shot, -200.0f, 0.0f), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(*shot, 200.0f, 0.0f), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(*shot, 400.0f, 0.0f), {255, 0, 0, 255}));
}

TEST_F(SurfaceRendererTest, TintMultipliesPngAndSvgPixels) {
    const std::string png = mDir.File("white.png");
    const std::string svg = mDir.File("disc.svg");
    WriteWhitePng(png, 32);
    WriteWhiteDiscSvg(svg);
    for (const std::string& file : {png, svg}) {
        SCOPED_TRACE(file);
        mFrame.items = {Quad(file, {-200.0f, 0.0f}, {300.0f, 300.0f}, Color{1.0f, 0.5f, 0.0f, 1.0f}),
                        Quad(file, {200.0f, 0.0f}, {300.0f, 300.0f}, Color{1.0f, 1.0f, 1.0f, 0.5f})};
        const SurfacePtr shot = Render();
        ASSERT_TRUE(shot);
        // The probes sit at the centres of the quads, since the disc leaves the corners of its
        // quad empty. White times the tint's green of 0.5 gives 128.
        EXPECT_TRUE(Near(PixelAt(*shot, -200.0f, 0.0f), {255, 128, 0, 255}));
        EXPECT_TRUE(Near(PixelAt(*shot, 200.0f, 0.0f), {128, 128, 128, 255})); // half alpha over black
    }
}

TEST_F(SurfaceRendererTest, SvgIsRasterisedAtTheDrawnSizeInSteps) {
    struct Case {
        float mPixels;
        int mExpected;
    };
    // Each step is a quarter larger than the one before, rounded up: 16, 20, 25 and so on, with
    // 929 followed by 1162. A size that is exactly a step keeps it, one pixel more takes the next,
    // and the result stays between 16 and 2048.
    const Case cases[] = {{0.0f, 16},    {16.0f, 16},    {17.0f, 20}, {20.5f, 25},
                          {929.0f, 929}, {930.0f, 1162}, {1e6f, 2048}};
    for (const Case& c : cases) {
        EXPECT_EQ(SdlCanvas::SvgRasterSize(c.mPixels), c.mExpected) << c.mPixels << " px";
    }
    // Growing by a tenth is finer than the quarter between steps, so the loop cannot jump over
    // one. It ends below 2048, beyond which the cap makes a raster smaller than its quad.
    for (float pixels = 1.0f; pixels < 2048.0f; pixels *= 1.1f) {
        EXPECT_GE(SdlCanvas::SvgRasterSize(pixels), pixels) << "a raster smaller than its quad would be scaled up";
    }

    const std::string svg = mDir.File("disc.svg");
    WriteWhiteDiscSvg(svg);
    // The 10-unit disc drawn 1000 units wide keeps a crisp edge: across its rim only a pixel or
    // two are in between, where a 10 px raster scaled up would blur over a hundred.
    mFrame.items = {Quad(svg, {0.0f, 0.0f}, {1000.0f, 1000.0f}, Color::White())};
    const SurfacePtr shot = Render();
    ASSERT_TRUE(shot);
    int blended = 0;
    // Row 960 runs through the middle of the disc and this half of it crosses the rim once, near
    // pixel 40, so the count is that of a single edge.
    for (int px = 0; px < 540; ++px) {
        const Rgba p = PixelAtPixel(*shot, px, 960);
        blended += (p.r > 10 && p.r < 245) ? 1 : 0;
    }
    EXPECT_LE(blended, 3);

    // Growing by 3% stays in the same step; doubling does not.
    const int loaded = mRenderer.GetStats().mImagesLoaded;
    mFrame.items = {Quad(svg, {0.0f, 0.0f}, {1030.0f, 1030.0f}, Color::White())};
    ASSERT_TRUE(Render());
    // Both 1000 and 1030 lie between 929 and 1162 and share the 1162 raster. Each size is drawn
    // just once here, because a second draw at one size would load an exact raster and change the
    // count.
    EXPECT_EQ(mRenderer.GetStats().mImagesLoaded, loaded);
    // A size of 400 belongs to the step of 475, which has not been loaded yet, so exactly one more
    // image is counted.
    mFrame.items = {Quad(svg, {0.0f, 0.0f}, {400.0f, 400.0f}, Color::White())};
    ASSERT_TRUE(Render());
    EXPECT_EQ(mRenderer.GetStats().mImagesLoaded, loaded + 1);
}

// A still image is drawn from a raster of exactly the pixels it covers from its second draw on
// (scaling a raster every frame is most of a software frame); a changing size keeps the steps.
TEST_F(SurfaceRendererTest, AStillSvgGetsARasterOfItsExactSize) {
    const std::string svg = mDir.File("still.svg");
    WriteWhiteDiscSvg(svg);
    // The exact size is the drawn size rounded up, held to the same limits of 16 and 2048 as the
    // steps.
    EXPECT_EQ(SdlCanvas::ExactSvgRasterSize(999.2f), 1000);
    EXPECT_EQ(SdlCanvas::ExactSvgRasterSize(3.0f), 16);
    EXPECT_EQ(SdlCanvas::ExactSvgRasterSize(1e9f), 2048);
    // NaN compares false with everything and has no defined conversion to an integer, so it must
    // be caught and come out as the smallest raster.
    EXPECT_EQ(SdlCanvas::ExactSvgRasterSize(std::numeric_limits<float>::quiet_NaN()), 16);

    mFrame.items = {Quad(svg, {0.0f, 0.0f}, {1000.0f, 1000.0f}, Color::White())};
    // The counter is read before the first draw, so the differences below are the loads this
    // picture causes: 1162 pixels on the first draw, 1000 on the second, and none on the third.
    const int before = mRenderer.GetStats().mImagesLoaded;
    ASSERT_TRUE(Render());
    EXPECT_EQ(mRenderer.GetStats().mImagesLoaded, before + 1) << "first draw: the step above";
    ASSERT_TRUE(Render());
    EXPECT_EQ(mRenderer.GetStats().mImagesLoaded, before + 2) << "second draw at that size: the exact raster";
    const SurfacePtr shot = Render();
    ASSERT_TRUE(shot);
    EXPECT_EQ(mRenderer.GetStats().mImagesLoaded, before + 2) << "and it is kept";
    EXPECT_EQ(PixelAtPixel(*shot, 540, 960).r, 255) << "the disc is drawn";
    // Each of these sizes appears for one frame only, and all three lie in the step of 1162. The
    // count can stay the same only if that raster from the first draw was kept beside the exact
    // one.
    for (float size : {1010.0f, 1020.0f, 1030.0f}) {
        mFrame.items = {Quad(svg, {0.0f, 0.0f}, {size, size}, Color::White())};
        ASSERT_TRUE(Render());
    }
    EXPECT_EQ(mRenderer.GetStats().mImagesLoaded, before + 2) << "a growing disc uses the raster of its step";
}

TEST_F(SurfaceRendererTest, MissingImageDrawsNothingAndIsReportedOnce) {
    // Put in place before anything is drawn, so that a report made during the first frame is
    // caught.
    LogCapture log;
    const std::string missing = mDir.File("no-such-sprite.png");
    mFrame.background = Color::Hex(0x336699);
    mFrame.items = {Quad(missing, {0.0f, 0.0f}, {400.0f, 400.0f}, Color::White()),
                    Quad(missing, {0.0f, 500.0f}, {400.0f, 400.0f}, Color::White())};
    for (int frame = 0; frame < 3; ++frame) {
        const SurfacePtr shot = Render();
        ASSERT_TRUE(shot);
        EXPECT_TRUE(Near(PixelAt(*shot, 0.0f, 0.0f), {0x33, 0x66, 0x99, 255}));
    }
    // Two items in three frames ask for the file six times. A failed load therefore has to be
    // remembered, or the log would fill up with a line per draw.
    EXPECT_EQ(log.CountContaining(missing), 1);
}

TEST_F(SurfaceRendererTest, JapaneseTextIsDrawnInsideItsBoxWithItsAlignment) {
    struct Case {
        TextAlign mAlign;
        const char* mName;
    };
    const Case cases[] = {{TextAlign::Left, "left"}, {TextAlign::Center, "centre"}, {TextAlign::Right, "right"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The box covers x from -400 to 400 and y from 200 to 400, while four glyphs at size 80
        // need about 320 units. The spare width is what lets the three alignments land in clearly
        // different places.
        mFrame.items = {Text("鉄道会社", {0.0f, 300.0f}, {800.0f, 200.0f}, 80.0f, c.mAlign)};
        const SurfacePtr shot = Render();
        ASSERT_TRUE(shot);
        const Ink ink = FindInk(*shot);
        ASSERT_GT(ink.mCount, 2000) << "four 80 px kanji leave thousands of lit pixels";
        // All ink inside the box, centred vertically on it.
        EXPECT_GE(ink.mLeft, -400.0f);
        EXPECT_LE(ink.mRight, 400.0f);
        EXPECT_GE(ink.mBottom, 200.0f);
        EXPECT_LE(ink.mTop, 400.0f);
        // Glyphs do not fill their cells to the edge, so positions are compared with some slack;
        // 12 units is far less than the distance between two alignments.
        EXPECT_NEAR(ink.CenterY(), 300.0f, 12.0f);
        EXPECT_GT(ink.mRight - ink.mLeft, 250.0f); // four glyphs of ~80 units
        switch (c.mAlign) {
        case TextAlign::Left:
            EXPECT_NEAR(ink.mLeft, -400.0f, 12.0f);
            break;
        case TextAlign::Center:
            EXPECT_NEAR(ink.CenterX(), 0.0f, 12.0f);
            break;
        case TextAlign::Right:
            EXPECT_NEAR(ink.mRight, 400.0f, 12.0f);
            break;
        }
    }
}

TEST_F(SurfaceRendererTest, TextBreaksLinesScalesAndRotates) {
    mFrame.items = {Text("鉄道", {0.0f, 0.0f}, {600.0f, 600.0f}, 80.0f)};
    const Ink oneLine = RenderInk();
    mFrame.items = {Text("鉄道\n鉄道", {0.0f, 0.0f}, {600.0f, 600.0f}, 80.0f)};
    const Ink twoLines = RenderInk();
    // Two lines span the ink of one line plus a line spacing, and the spacing is normally at least
    // as high as the ink. A factor of 1.8 leaves room for a tight font but fails if the break is
    // ignored.
    EXPECT_GT(twoLines.mTop - twoLines.mBottom, 1.8f * (oneLine.mTop - oneLine.mBottom));
    EXPECT_NEAR(twoLines.mRight - twoLines.mLeft, oneLine.mRight - oneLine.mLeft, 4.0f);
    EXPECT_NEAR(twoLines.CenterY(), 0.0f, 12.0f);

    // Scale grows font and box together.
    mFrame.items = {Text("鉄道", {0.0f, 0.0f}, {600.0f, 600.0f}, 80.0f)};
    mFrame.items[0].text.scale = 2.0f;
    const Ink doubled = RenderInk();
    // The width of the ink in the first frame is the reference, so no glyph widths of a particular
    // font have to be written down here.
    EXPECT_NEAR(doubled.mRight - doubled.mLeft, 2.0f * (oneLine.mRight - oneLine.mLeft), 8.0f);

    // Left-aligned text turned a quarter counter-clockwise about its box centre: the start of the
    // line, left of the centre, ends up below it.
    mFrame.items = {Text("鉄道会社", {0.0f, 0.0f}, {800.0f, 100.0f}, 80.0f, TextAlign::Left)};
    // The line starts at (-400, 0). A quarter turn counter-clockwise takes (x, y) to (-y, x), so
    // the start goes to (0, -400); some 320 units of text then end near y = -80, which is why the
    // top stays below zero.
    mFrame.items[0].text.rotation = 90.0f;
    const Ink turned = RenderInk();
    EXPECT_GT(turned.mTop - turned.mBottom, 250.0f);
    EXPECT_LT(turned.mRight - turned.mLeft, 100.0f);
    EXPECT_NEAR(turned.mBottom, -400.0f, 12.0f);
    EXPECT_LT(turned.mTop, 0.0f);
}

TEST_F(SurfaceRendererTest, TextOutlineSurroundsTheFill) {
    mFrame.items = {Text("鉄道", {0.0f, 0.0f}, {600.0f, 200.0f}, 100.0f)};
    mFrame.items[0].text.outline = Color::Red();
    const SurfacePtr shot = Render();
    ASSERT_TRUE(shot);
    int white = 0;
    int red = 0;
    // These pixels are the text's own box of 600 x 200 around the centre. Blended edge pixels pass
    // neither of the two strict colour tests, so only solid fill and solid outline are counted.
    for (int py = 860; py < 1060; ++py) {
        for (int px = 240; px < 840; ++px) {
            const Rgba p = PixelAtPixel(*shot, px, py);
            white += (p.r > 240 && p.g > 240 && p.b > 240) ? 1 : 0;
            red += (p.r > 240 && p.g < 20 && p.b < 20) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 1000) << "the fill stays on top of its outline";
    EXPECT_GT(red, 1000);

    mFrame.items[0].text.outline = Color::Clear();
    const SurfacePtr plain = Render();
    ASSERT_TRUE(plain);
    // The outlined shot is counted with the lower threshold because pure red would not reach the
    // default one, and its outline would be left out of the comparison.
    EXPECT_LT(FindInk(*plain).mCount, FindInk(*shot, 60).mCount) << "no outline: fewer lit pixels";
}

TEST_F(SurfaceRendererTest, MeasuredTextCoversWhatIsDrawn) {
    // The measurer is an object apart from the renderer, so the loop checks that two separate
    // users of the fonts agree about the size of one text.
    SdlTextMeasurer measurer;
    // The last ones mix faces: full-width forms, emoji and symbols come from the fallbacks.
    for (const char* text : {"Get items!!", "アイテムを獲得しました！", "276.2K\n+12", "＼レア！／",
                             "A\U0001F468\u200D\U0001F469\u200D\U0001F467B\U0001F1EF\U0001F1F5", "★♪①ｱ～→"}) {
        SCOPED_TRACE(text);
        mFrame.items = {Text(text, {0.0f, 0.0f}, {1000.0f, 400.0f}, 70.0f)};
        mFrame.items[0].text.bold = true;
        mFrame.items[0].text.outline = Color::Red();
        const std::optional<Vec2> size = measurer.Measure(mFrame.items[0].text);
        ASSERT_TRUE(size);
        const Ink ink = RenderInk(60);
        ASSERT_GT(ink.mCount, 500);
        // Glyphs sit inside their advances (a full-width "！" is half empty), so the ink is a
        // little narrower than the measure.
        EXPECT_LE(ink.mRight - ink.mLeft, size->x + 2.0f);
        // The upper bound alone would be met by a measurer that answers far too much; this lower
        // one ties the measure to what is really drawn.
        EXPECT_GT(ink.mRight - ink.mLeft, size->x * 0.9f);
        EXPECT_LE(ink.mTop - ink.mBottom, size->y + 2.0f);

        // Drawn at half size (a scaled parent), it measures half as much, give or take hinting.
        DrawText half = mFrame.items[0].text;
        half.scale = 0.5f;
        const std::optional<Vec2> halfSize = measurer.Measure(half);
        ASSERT_TRUE(halfSize);
        // Glyph advances are rounded at each font size, so half the size is not exactly half the
        // width, and the error adds up along the line.
        EXPECT_NEAR(halfSize->x, size->x * 0.5f, 4.0f);
    }
    // No text gives no size at all, rather than a size of zero; callers have to test the result
    // before reading it.
    DrawText empty = mFrame.items[0].text;
    empty.text.clear();
    EXPECT_FALSE(measurer.Measure(empty));
}

TEST_F(SurfaceRendererTest, EmojiAreDrawnInColourOneEmTallAndOutlinedLikeText) {
    // Counts pixels whose strongest and weakest channels differ by more than 100. White, grey and
    // black have equal channels and give 0, so white glyphs and their soft edges are not counted.
    auto colourful = [](const SDL_Surface& shot) {
        int count = 0;
        for (int py = 0; py < shot.h; ++py) {
            for (int px = 0; px < shot.w; ++px) {
                const Rgba p = PixelAtPixel(shot, px, py);
                count += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 100 ? 1 : 0;
            }
        }
        return count;
    };
    // A shortcake and a grinning face in white text: the fill colour does not tint them.
    mFrame.items = {Text("\U0001F370\U0001F600", {0.0f, 0.0f}, {600.0f, 300.0f}, 100.0f)};
    const SurfacePtr shot = Render();
    ASSERT_TRUE(shot);
    EXPECT_GT(colourful(*shot), 3000) << "colour bitmaps, not white silhouettes";
    // The low threshold takes in the darker parts of the pictures. Two emoji at font size 100
    // should be about 100 high and 200 wide.
    const Ink ink = FindInk(*shot, 60);
    EXPECT_NEAR(ink.mTop - ink.mBottom, 100.0f, 15.0f) << "scaled from the face's own size to the text's";
    EXPECT_NEAR(ink.mRight - ink.mLeft, 200.0f, 30.0f);
    EXPECT_NEAR(ink.CenterX(), 0.0f, 12.0f);

    mFrame.items[0].text.outline = Color::Hex(0x0000ff);
    const SurfacePtr outlined = Render();
    ASSERT_TRUE(outlined);
    int blue = 0;
    for (int py = 0; py < outlined->h; ++py) {
        for (int px = 0; px < outlined->w; ++px) {
            const Rgba p = PixelAtPixel(*outlined, px, py);
            // Asks for almost pure outline blue, so that bluish pixels inside the pictures are
            // hardly counted.
            blue += (p.b > 240 && p.r < 20 && p.g < 20) ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 1000) << "grown around the pictures, which have no outline of their own";
}

TEST_F(SurfaceRendererTest, FadingTextReusesItsTextureAndDims) {
    mFrame.items = {Text("ようこそ", {0.0f, 0.0f}, {800.0f, 200.0f}, 100.0f)};
    mFrame.items[0].text.outline = Color::Black();
    // At threshold 200 a pixel needs a sum above 600. White at alpha 0.75 over black gives about
    // 191 per channel, 573 together, and drops out; at alpha 0.5 it still gives about 384, which
    // passes the threshold of 100 that asks for more than 300.
    const Ink opaque = RenderInk(200);
    ASSERT_GT(opaque.mCount, 1000);
    for (float alpha : {0.75f, 0.5f}) {
        mFrame.items[0].text.color.a = alpha;
        mFrame.items[0].text.outline.a = alpha;
        const SurfacePtr shot = Render();
        ASSERT_TRUE(shot);
        EXPECT_EQ(FindInk(*shot, 200).mCount, 0) << "no pixel stays full white at alpha " << alpha;
        EXPECT_GT(FindInk(*shot, 100).mCount, 1000) << "but the text is still there at alpha " << alpha;
    }
    // Three frames with three alphas led to one rendering, so alpha must be applied when the
    // finished texture is drawn and not take part in deciding whether a text is new. Otherwise
    // every frame of a fade would render its text again.
    EXPECT_EQ(mRenderer.GetStats().mTextsRendered, 1);

    mFrame.items[0].text.text = "さようなら";
    ASSERT_TRUE(Render());
    EXPECT_EQ(mRenderer.GetStats().mTextsRendered, 2);
}

TEST_F(SurfaceRendererTest, StripsBlendPerVertexColoursAlphaOrAdditive) {
    const Color halfRed{0.5f, 0.0f, 0.0f, 1.0f};
    struct Case {
        BlendMode mBlend;
        Rgba mExpected; // over a 64-grey background
    };
    // Half red is 128. Opaque alpha blending replaces the background and gives (128, 0, 0), while
    // adding it to a grey of 64 gives (192, 64, 64).
    const Case cases[] = {{BlendMode::Alpha, {128, 0, 0, 255}}, {BlendMode::Additive, {192, 64, 64, 255}}};
    for (const Case& c : cases) {
        mFrame.background = Color{64.0f / 255.0f, 64.0f / 255.0f, 64.0f / 255.0f, 1.0f};
        DrawItem strip;
        strip.kind = DrawItem::Kind::Strip;
        strip.strip.blend = c.mBlend;
        // Vertices are taken in threes. If they were joined as a chain, the fourth would form a
        // second triangle that also contains the origin, and the additive case would add red twice
        // and reach 255 instead of 192.
        strip.strip.vertices = {{{-400.0f, -300.0f}, halfRed},
                                {{400.0f, -300.0f}, halfRed},
                                {{0.0f, 500.0f}, halfRed},
                                {{-1.0f, 0.0f}, halfRed}}; // a stray vertex that is no triangle
        mFrame.items = {strip};
        const SurfacePtr shot = Render();
        ASSERT_TRUE(shot);
        EXPECT_TRUE(Near(PixelAt(*shot, 0.0f, 0.0f), c.mExpected));
        // A point above the tip at y = 500 keeps the background.
        EXPECT_TRUE(Near(PixelAt(*shot, 0.0f, 700.0f), {64, 64, 64, 255}));
    }

    // Colours are interpolated from each corner.
    DrawItem strip;
    strip.kind = DrawItem::Kind::Strip;
    strip.strip.vertices = {{{-400.0f, -300.0f}, Color::Red()},
                            {{400.0f, -300.0f}, Color::Blue()},
                            {{0.0f, 500.0f}, Color{0.0f, 1.0f, 0.0f, 1.0f}}};
    mFrame.items = {strip};
    const SurfacePtr shot = Render();
    ASSERT_TRUE(shot);
    // Each probe lies inside the triangle close to one corner. At (-350, -280) the red corner has
    // a weight of about 0.93, which gives roughly 236, so 200 leaves some room.
    const Rgba nearRed = PixelAt(*shot, -350.0f, -280.0f);
    const Rgba nearBlue = PixelAt(*shot, 350.0f, -280.0f);
    const Rgba nearGreen = PixelAt(*shot, 0.0f, 450.0f);
    EXPECT_GT(nearRed.r, 200);
    EXPECT_GT(nearBlue.b, 200);
    EXPECT_GT(nearGreen.g, 200);
}

TEST_F(SurfaceRendererTest, WhatIsUnderAnOpaqueQuadOrOffTheScreenIsLeftOut) {
    const std::string png = mDir.File("white.png");
    WriteWhitePng(png, 64);
    const std::string disc = mDir.File("disc.svg");
    WriteWhiteDiscSvg(disc);
    constexpr std::int64_t cScreen = 1080 * 1920;
    // One item lies wholly under the cover, the other above the top edge at y = 960, as it spans
    // 1150 to 1250. They are the two reasons for leaving an item out.
    const DrawItem small = Quad("", {0.0f, 0.0f}, {100.0f, 100.0f}, Color::Red());
    const DrawItem offScreen = Quad("", {0.0f, 1200.0f}, {100.0f, 100.0f}, Color::Red());
    const DrawItem cover = Quad(png, {0.0f, 0.0f}, {400.0f, 400.0f}, Color::Blue());

    // The first draw of a picture cannot know it is opaque yet: everything is drawn.
    mFrame.items = {small, offScreen, cover};
    // This frame is needed for what it teaches the canvas about the picture; its own fill count is
    // not checked.
    ASSERT_TRUE(Render());
    mFrame.items = {small, offScreen, cover};
    SurfacePtr shot = Render();
    ASSERT_TRUE(shot);
    // The small square and the one off the screen are left out. What remains is the clear and the
    // cover: 1080 * 1920 + 160000 pixels.
    EXPECT_EQ(mRenderer.LastFill().mSkipped, 2);
    EXPECT_EQ(mRenderer.LastFill().mPixels, cScreen + 400 * 400);
    EXPECT_TRUE(Near(PixelAt(*shot, 0.0f, 0.0f), {0, 0, 255, 255}));

    // An opaque picture over the whole screen hides the clear as well.
    mFrame.background = Color::Hex(0x336699);
    // The canvas has met this picture in the frames before, so it already counts as opaque. With
    // the clear and the small square dropped, one screen of pixels is the whole cost.
    mFrame.items = {small, Quad(png, {0.0f, 0.0f}, {1080.0f, 1920.0f}, Color::White())};
    shot = Render();
    ASSERT_TRUE(shot);
    EXPECT_EQ(mRenderer.LastFill().mSkipped, 1);
    EXPECT_EQ(mRenderer.LastFill().mPixels, cScreen);
    EXPECT_TRUE(Near(PixelAt(*shot, 0.0f, 0.0f), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(*shot, 539.0f, -959.0f), {255, 255, 255, 255}));

    // What lets the item below show hides nothing: a see-through tint, an additive blend, a
    // picture with transparent pixels, a turn.
    for (const DrawItem& over : {Quad(png, {0.0f, 0.0f}, {400.0f, 400.0f}, Color::White().WithAlpha(0.5f)),
                                 Quad(png, {0.0f, 0.0f}, {400.0f, 400.0f}, Color::White(), 0.0f, BlendMode::Additive),
                                 Quad(disc, {0.0f, 0.0f}, {400.0f, 400.0f}, Color::White()),
                                 Quad(png, {0.0f, 0.0f}, {400.0f, 400.0f}, Color::White(), 30.0f)}) {
        // Each pair is drawn twice, as in the first part, so the square is not kept merely because
        // the canvas has yet to learn about the picture. Only the second frame is judged.
        mFrame.items = {small, over};
        ASSERT_TRUE(Render());
        mFrame.items = {small, over};
        ASSERT_TRUE(Render());
        EXPECT_EQ(mRenderer.LastFill().mSkipped, 0);
    }
}

/// A software renderer on a surface of its own, its logical size the reference screen.
struct SoftwareCanvas {
    // The order of these members matters: the canvas uses the renderer, and the renderer draws
    // into the surface. They are destroyed in reverse, so nothing outlives what it depends on.
    SurfacePtr mSurface{nullptr, &SDL_FreeSurface};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> mRenderer{nullptr, &SDL_DestroyRenderer};
    std::unique_ptr<SdlCanvas> mCanvas;

    SoftwareCanvas(int width, int height) {
        mSurface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        mRenderer.reset(SDL_CreateSoftwareRenderer(mSurface.get()));
        // On a smaller surface SDL scales the reference coordinates; a width of 540 draws
        // everything at half size. At 1080 the surface already has the reference size and no
        // scaling is set.
        if (width != 1080) {
            SDL_RenderSetLogicalSize(mRenderer.get(), 1080, 1920);
        }
        mCanvas = std::make_unique<SdlCanvas>(*mRenderer);
    }
    void Draw(const RenderList& frame) {
        mCanvas->Draw(frame);
        // SDL collects draw commands in a batch. Without the flush the surface could still hold
        // the old pixels when the test reads them.
        SDL_RenderFlush(mRenderer.get());
    }
    /// Pixels (all four channels) that differ from the other's.
    int Differing(const SoftwareCanvas& other) const {
        // Both surfaces must have the same size, as the loop takes its limits from this one. Whole
        // 32-bit values are compared, so a difference of one in a single channel counts.
        int count = 0;
        for (int y = 0; y < mSurface->h; ++y) {
            const auto* a = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(mSurface->pixels) +
                                                                   y * mSurface->pitch);
            const auto* b = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(other.mSurface->pixels) + y * other.mSurface->pitch);
            for (int x = 0; x < mSurface->w; ++x) {
                count += a[x] != b[x] ? 1 : 0;
            }
        }
        return count;
    }
};

// The parameter is the width of the canvas in pixels; the tests work out the height from it at
// 16:9.
class StaticLayerTest : public ::testing::TestWithParam<int> {};

TEST_P(StaticLayerTest, ThePictureOfTheStaticLayerShowsExactlyWhatDrawingItDoes) {
    TempDir dir;
    // A picture with every alpha from clear to opaque, drawn scaled over the whole screen.
    const std::string ramp = dir.File("ramp.png");
    {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
        for (int y = 0; y < surface->h; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                // Alpha grows by 7 per column from 0 to 252, red by 11 per row up to 242 and green
                // by 5 per column up to 180, with blue fixed. Each value stays below 256, so none
                // spills into the neighbouring channel.
                row[x] = static_cast<std::uint32_t>((x * 7) % 256) << 24 | static_cast<std::uint32_t>(y * 11) << 16 |
                         static_cast<std::uint32_t>(x * 5) << 8 | 0x40u;
            }
        }
        ASSERT_EQ(IMG_SavePNG(surface.get(), ramp.c_str()), 0);
    }
    const std::string disc = dir.File("disc.svg");
    WriteWhiteDiscSvg(disc);
    RenderList frame;
    frame.background = Color::Hex(0x7fc47a);
    // Outlined and turned text is among the static items, so that the comparison covers more than
    // quads.
    DrawItem outlined = Text("Layer", {-100.0f, -300.0f}, {500.0f, 120.0f}, 90.0f);
    outlined.text.outline = Color::Hex(0x402000);
    outlined.text.rotation = 12.0f;
    frame.items = {Still(Quad(ramp, {0.0f, 0.0f}, {1080.0f, 1920.0f}, Color::White())),
                   Still(Quad("", {-200.0f, 400.0f}, {500.3f, 300.7f}, Color::Blue().WithAlpha(0.45f))),
                   Still(Quad(disc, {150.5f, 120.25f}, {333.0f, 333.0f}, Color::Hex(0xffcc00).WithAlpha(0.8f), 33.0f)),
                   Still(Quad(ramp, {300.0f, -500.0f}, {-420.0f, 260.0f}, Color::Red(), 0.0f, BlendMode::Additive)),
                   Still(outlined),
                   Quad("", {100.0f, 100.0f}, {600.0f, 200.0f}, Color::White().WithAlpha(0.6f)),
                   Text("Moving", {0.0f, 600.0f}, {600.0f, 100.0f}, 70.0f)};

    const int width = GetParam();
    SoftwareCanvas kept(width, width * 16 / 9);
    SoftwareCanvas direct(width, width * 16 / 9);
    // The second canvas draws each item in every frame and serves as the reference. It gets the
    // same frames in the same order, so the two differ only in the use of the layer picture.
    direct.mCanvas->SetStaticLayerPicture(false);
    const struct {
        const char* mWhat;
        int mLayersDrawn; ///< by the end of the step
    } steps[] = {
        {"the first frame, drawn directly", 0},
        {"the same again: the picture is drawn", 1},
        {"the same again: the picture is copied", 1},
        {"a static item moved: the picture is drawn of the others", 2},
        {"the same again: it is drawn over the picture, which still fits", 2},
        {"and again", 2},
    };
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        SCOPED_TRACE(steps[step].mWhat);
        // The item moves once, before the fourth frame, and then stays. The last two steps
        // therefore show a still scene in which the picture made at the move has to go on serving.
        if (step == 3) {
            frame.items[2].quad.center.x += 40.0f;
        }
        kept.Draw(frame);
        direct.Draw(frame);
        EXPECT_EQ(kept.Differing(direct), 0);
        EXPECT_EQ(kept.mCanvas->GetStats().mLayersDrawn, steps[step].mLayersDrawn);
        EXPECT_EQ(direct.mCanvas->GetStats().mLayersDrawn, 0);
        const FillStats keptFill = kept.mCanvas->LastFill();
        const FillStats directFill = direct.mCanvas->LastFill();
        // In these two steps the picture already exists and is only copied. The direct canvas
        // repeats the five static items each time, two of which cover a screen and a good part of
        // one, so it has to cost more than a further whole screen.
        if (step == 2 || step == 5) {
            // One copy of the screen and the two moving items.
            EXPECT_LT(keptFill.mPixels, directFill.mPixels - keptFill.mScreenPixels);
            // The copy is 1.0. The moving plate of 600 x 200 adds about 0.06, and in the last step
            // the disc, drawn over the picture, adds about 0.05; the limit leaves the rest for the
            // text.
            EXPECT_LT(keptFill.Screens(), 1.2);
        }
    }
}

TEST_P(StaticLayerTest, StaticItemsAfterAMovingOneJoinThePictureOnlyWhileItLeavesThemClear) {
    TempDir dir;
    const std::string disc = dir.File("disc.svg");
    WriteWhiteDiscSvg(disc);
    // A see-through disc slides across the screen over the ground and under a static disc of
    // the same picture at another size; a static plate far from its path.
    RenderList frame;
    frame.background = Color::Hex(0x203040);
    frame.items = {Still(Quad("", {0.0f, 0.0f}, {1080.0f, 1400.0f}, Color::Hex(0x7fc47a))),
                   Quad(disc, {-600.0f, 0.0f}, {200.0f, 200.0f}, Color::Red().WithAlpha(0.7f)),
                   Still(Quad(disc, {0.0f, 0.0f}, {600.0f, 600.0f}, Color::Blue().WithAlpha(0.6f))),
                   Still(Quad("", {0.0f, -800.0f}, {700.0f, 200.0f}, Color::White().WithAlpha(0.5f)))};
    const int width = GetParam();
    SoftwareCanvas kept(width, width * 16 / 9);
    SoftwareCanvas direct(width, width * 16 / 9);
    direct.mCanvas->SetStaticLayerPicture(false);
    // It stops past the static disc, which goes back into the picture once the picture's
    // items have stayed the same for a while.
    for (int step = 0; step < 100; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // The disc moves 150 units a step from -600 and is held at 420 from step 7 on. It overlaps
        // the static disc, which spans -300 to 300, in steps 2 to 6; at rest its left edge is at
        // 320, which leaves a gap of 20.
        frame.items[1].quad.center.x = std::min(-600.0f + 150.0f * static_cast<float>(step), 420.0f);
        kept.Draw(frame);
        direct.Draw(frame);
        // While the discs overlap, the order of blending decides the colour. A static disc left in
        // the picture would be drawn before the moving one instead of after it, and the pixels
        // would differ.
        EXPECT_EQ(kept.Differing(direct), 0);
    }
    // Past the static disc, the moving one is the only item drawn over the picture.
    const FillStats fill = kept.mCanvas->LastFill();
    // The moving disc's quad is 40000 of 2073600 pixels, about 0.019 of a screen.
    const double moving = 200.0 * 200.0 / (1080.0 * 1920.0);
    EXPECT_LT(fill.Screens(), 1.0 + moving + 0.01);
    // The picture has to be made at least twice, since the set of items it holds changes when the
    // static disc leaves it and comes back.
    EXPECT_GE(kept.mCanvas->GetStats().mLayersDrawn, 2);
}

TEST_P(StaticLayerTest, MakingThePictureAgainDrawsTheLargeLeadingItemsOnlyWhenTheyChange) {
    TempDir dir;
    const std::string disc = dir.File("disc.svg");
    WriteWhiteDiscSvg(disc);
    // Two layers over the whole screen under a static plate, then a moving disc.
    RenderList frame;
    frame.background = Color::Hex(0x203040);
    // The first two items cover the whole screen and are expensive to repeat, the plate is small,
    // and the last item is not static. The test changes one of each static kind in turn.
    frame.items = {Still(Quad("", {0.0f, 0.0f}, {1080.0f, 1920.0f}, Color::Hex(0x7fc47a))),
                   Still(Quad(disc, {0.0f, 0.0f}, {1080.0f, 1920.0f}, Color::Blue().WithAlpha(0.5f))),
                   Still(Quad("", {0.0f, -800.0f}, {300.0f, 100.0f}, Color::White().WithAlpha(0.5f))),
                   Quad(disc, {-300.0f, 300.0f}, {200.0f, 200.0f}, Color::Red().WithAlpha(0.7f))};
    const int width = GetParam();
    SoftwareCanvas kept(width, width * 16 / 9);
    SoftwareCanvas direct(width, width * 16 / 9);
    direct.mCanvas->SetStaticLayerPicture(false);
    // Compares the two canvases and returns what the frame cost the one that keeps a picture. It
    // has a return value, so it may use EXPECT but not ASSERT.
    auto draw = [&](const char* what) {
        SCOPED_TRACE(what);
        kept.Draw(frame);
        direct.Draw(frame);
        EXPECT_EQ(kept.Differing(direct), 0);
        return kept.mCanvas->LastFill().Screens();
    };
    // A picture is not made from the first frame on, so the scene is repeated until both the
    // picture and its base exist; the counters are read after that.
    for (int i = 0; i < 3; ++i) {
        draw("the picture and its base are made");
    }
    ASSERT_EQ(kept.mCanvas->GetStats().mBasesDrawn, 1);
    const int pictures = kept.mCanvas->GetStats().mLayersDrawn;
    // The plate moves: the picture is made of the base and the plate, not of the layers again.
    frame.items[2].quad.center.x += 100.0f;
    // The frame in which the plate jumps is not measured. The next one, with the plate at rest, is
    // the one whose cost is checked.
    draw("the plate moved");
    // Two copies of a screen, the plate at 0.014 and the disc at 0.019 come to about 2.03. Drawing
    // the two large layers afresh in place of copying their base would add about another screen
    // and break the limit of 2.1.
    const double rebuilt = draw("the plate still");
    EXPECT_EQ(kept.mCanvas->GetStats().mLayersDrawn, pictures + 1);
    EXPECT_EQ(kept.mCanvas->GetStats().mBasesDrawn, 1);
    // The base copied into the picture, the plate, the picture copied onto the screen, the disc.
    EXPECT_LT(rebuilt, 2.1);
    // A layer of the base changes: drawn directly until it has stayed the same for a while,
    // it then goes back into a base made again.
    frame.items[1].quad.tint = Color::Blue().WithAlpha(0.6f);
    // The number of frames is generous, as the changed layer has to stay the same for a while
    // before it is taken back; each of them is also compared with the direct canvas.
    for (int i = 0; i < 130; ++i) {
        draw("a layer changed");
    }
    EXPECT_EQ(kept.mCanvas->GetStats().mBasesDrawn, 2);
    // Back to the cheapest state, one copy of the picture and the moving disc at 0.019, which
    // shows that the changed layer is no longer drawn by itself.
    EXPECT_LT(draw("and again"), 1.1);
}

TEST_P(StaticLayerTest, AnImageTouchesOnlyWhereItsPixelsAreNotClear) {
    TempDir dir;
    // A screen-sized picture that shows only a band near the top, its tint changing every
    // frame, over the ground and under a static plate far from the band.
    const std::string band = dir.File("band.svg");
    // The bar takes rows 100 to 140 of 1920, which is y from 860 down to 820 in reference units.
    // The static plate spans -950 to -450, so the two meet only if the whole quad of the band is
    // counted, clear parts included.
    std::ofstream(band) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920")"
                        << R"( viewBox="0 0 1080 1920"><rect x="0" y="100" width="1080" height="40" fill="#ffffff"/>)"
                        << R"(</svg>)";
    RenderList frame;
    frame.background = Color::Hex(0x203040);
    frame.items = {Still(Quad("", {0.0f, 0.0f}, {1080.0f, 1920.0f}, Color::Hex(0x7fc47a))),
                   Still(Quad(band, {0.0f, 0.0f}, {1080.0f, 1920.0f}, Color::White())),
                   Still(Quad("", {0.0f, -700.0f}, {800.0f, 500.0f}, Color::White().WithAlpha(0.5f)))};
    const int width = GetParam();
    SoftwareCanvas kept(width, width * 16 / 9);
    SoftwareCanvas direct(width, width * 16 / 9);
    direct.mCanvas->SetStaticLayerPicture(false);
    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        // The tint alternates, so the band is marked static but is not the same in any two frames
        // in a row and cannot settle into the picture.
        frame.items[1].quad.tint = Color::Hex(step % 2 == 0 ? 0xff8040 : 0x40c0ff);
        kept.Draw(frame);
        direct.Draw(frame);
        EXPECT_EQ(kept.Differing(direct), 0);
    }
    // The picture holds the ground and the plate; the band's picture is drawn over it.
    const double plate = 800.0 * 500.0 / (1080.0 * 1920.0);
    // Copying the picture and drawing the band's image cost up to one screen each. The plate is
    // about 0.19 of a screen; were it drawn separately as well, the sum would be near 2.19, and
    // the limit lies halfway at about 2.10.
    EXPECT_LT(kept.mCanvas->LastFill().Screens(), 2.0 + plate / 2.0);
}

TEST_P(StaticLayerTest, AnImageCopiedTexelForTexelIsDrawnOnlyWhereItShows) {
    TempDir dir;
    // A picture of the screen's size in pixels: clear but for a band of every alpha.
    const int width = GetParam();
    const int height = width * 16 / 9;
    const std::string band = dir.File("band.png");
    {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888),
                           &SDL_FreeSurface);
        SDL_FillRect(surface.get(), nullptr, 0);
        // The band starts at row 640 on the full canvas and at row 320 on the half one, and is 50
        // pixels high on both.
        for (int y = height / 3; y < height / 3 + 50; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
            // The uneven margins of 7 and 40 pixels keep the visible part away from both side
            // edges. Alpha repeats every 256 columns and so passes through each value from 0 to
            // 255.
            for (int x = 7; x < width - 40; ++x) {
                row[x] = static_cast<std::uint32_t>(x % 256) << 24 | static_cast<std::uint32_t>(y * 13 % 256) << 16 |
                         static_cast<std::uint32_t>(x * 3 % 256) << 8 | 0x80u;
            }
        }
        ASSERT_EQ(IMG_SavePNG(surface.get(), band.c_str()), 0);
    }
    RenderList frame;
    frame.background = Color::Hex(0x203040);
    // Neither item is marked as static, so the low cost measured below cannot come from a kept
    // layer picture.
    frame.items = {Quad("", {0.0f, 0.0f}, {1080.0f, 1920.0f}, Color::Hex(0x7fc47a)),
                   Quad(band, {0.0f, 0.0f}, {1080.0f, 1920.0f}, Color::Hex(0xffc080).WithAlpha(0.8f))};
    SoftwareCanvas canvas(width, height);
    // The scene is drawn twice so that the second frame, the one measured, can use what the first
    // learned about the band's clear areas.
    canvas.Draw(frame);
    canvas.Draw(frame);
    // The same picture copied whole by SDL itself.
    SoftwareCanvas whole(width, height);
    SDL_Renderer* renderer = whole.mRenderer.get();
    // The ground quad has this colour and covers the whole screen, so a clear in the same colour
    // stands in for it.
    SDL_SetRenderDrawColor(renderer, 0x7f, 0xc4, 0x7a, 255);
    SDL_RenderClear(renderer);
    // Declared after the canvas and thus destroyed before it; a texture must not be released once
    // its renderer is gone.
    std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> texture(IMG_LoadTexture(renderer, band.c_str()),
                                                                        &SDL_DestroyTexture);
    ASSERT_TRUE(texture);
    const SDL_Color tint{255, 0xc0, 0x80, 204}; // the tint above, 0.8 of 255 rounded
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture.get(), tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture.get(), tint.a);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    const SDL_FRect screen{0.0f, 0.0f, 1080.0f, 1920.0f};
    SDL_RenderCopyF(renderer, texture.get(), nullptr, &screen);
    SDL_RenderFlush(renderer);
    // Drawing in parts must give the very pixels of one whole copy, so no tolerance is allowed.
    // The 50 rows of the band are 0.026 of the screen at full size and 0.052 at half size, which
    // leaves the limit of 1.1 some room for tiles that reach beyond it.
    EXPECT_EQ(canvas.Differing(whole), 0);
    // The ground, and the band's row of tiles rather than the whole screen again.
    EXPECT_LT(canvas.mCanvas->LastFill().Screens(), 1.1);
}

// At 1080 a reference unit is one pixel. At 540 everything is halved and edges fall between
// pixels, as with a centre of 150.5 that becomes 75.25, so rounding has to agree between the two
// ways of drawing.
INSTANTIATE_TEST_SUITE_P(FullAndHalfSize, StaticLayerTest, ::testing::Values(1080, 540));

TEST(FontLocatorTest, FindsAFaceWithJapaneseGlyphs) {
    // Finding faces needs no SDL_ttf; it is started below only to open the files that were found.
    const FontLocator::Faces faces = FontLocator::Find("ja");
    ASSERT_TRUE(faces.mRegular.Found()) << "install a Japanese font (fonts-ipafont-gothic)";
    EXPECT_TRUE(fs::exists(faces.mRegular.mFile)) << faces.mRegular.mFile;
    ASSERT_EQ(TTF_Init(), 0);
    for (const FontLocator::Face* face : {&faces.mRegular, &faces.mBold}) {
        if (!face->Found()) {
            continue; // a family without a bold face is emboldened when drawn
        }
        // A font file can hold several faces, so the index found with the path is needed as well,
        // or another face of the same file might open.
        TTF_Font* font = TTF_OpenFontIndex(face->mFile.c_str(), 32, face->mIndex);
        ASSERT_NE(font, nullptr) << face->mFile;
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, U'\u9244')) << "鉄 in " << face->mFile;
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, U'\u3042')) << "あ in " << face->mFile;
        TTF_CloseFont(font);
    }
    // SDL_ttf counts its starts, so each TTF_Init here has its own TTF_Quit. A later test checks
    // that the library is not running.
    TTF_Quit();
}

TEST(FontLocatorTest, LabelsGetMPlusWithProportionalLatinAndARealExtraBold) {
    const FontLocator::Faces faces = FontLocator::Find("ja");
    ASSERT_TRUE(faces.mRegular.Found() && faces.mBold.Found()) << "install fonts-mplus";
    ASSERT_EQ(TTF_Init(), 0);
    struct Case {
        const FontLocator::Face* mFace;
        const char* mStyle;
    };
    for (const Case& c : {Case{&faces.mRegular, "Medium"}, Case{&faces.mBold, "ExtraBold"}}) {
        TTF_Font* font = TTF_OpenFontIndex(c.mFace->mFile.c_str(), 40, c.mFace->mIndex);
        ASSERT_NE(font, nullptr) << c.mFace->mFile;
        EXPECT_STREQ(TTF_FontFaceFamilyName(font), "M PLUS 1") << c.mFace->mFile;
        EXPECT_STREQ(TTF_FontFaceStyleName(font), c.mStyle);
        EXPECT_EQ(TTF_GetFontStyle(font), TTF_STYLE_NORMAL);
        // Gives the width in pixels of a line of text at the size the font was opened with; the
        // height is asked for but not used.
        auto width = [font](const char* text) {
            int w = 0;
            int h = 0;
            TTF_SizeUTF8(font, text, &w, &h);
            return w;
        };
        // A typewriter face gives every Latin letter, and the decimal point, a digit's width.
        EXPECT_LT(width("iiiiii"), width("MMMMMM") / 2) << "proportional Latin";
        // The difference between the two widths is the room taken by the point. Multiplying out 5
        // and 3 keeps the sum in whole numbers and asks for less than three fifths of a digit; in
        // a face of equal widths the point would take a full digit.
        EXPECT_LT(5 * (width("2.2") - width("22")), 3 * width("2")) << "a narrow decimal point in 276.2K";
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, U'\u7372')) << "獲";
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

TEST(FontLocatorTest, FallbacksDrawWideFormsEmojiAndSymbols) {
    const FontLocator::Faces faces = FontLocator::Find("ja");
    // The loop below matches faces with the expected cases by position, so the number has to be
    // right first. It also fixes the order in which the fallbacks are listed.
    ASSERT_EQ(faces.mFallbacks.size(), 3u) << "install fonts-noto-cjk, fonts-noto-color-emoji and fonts-symbola";
    ASSERT_EQ(TTF_Init(), 0);
    struct Case {
        const char* mFamily;
        char32_t mCharacter;
        bool mColor;
    };
    const Case cases[] = {{"Noto Sans CJK JP", U'\uFF3C', false}, // ＼
                          {"Noto Color Emoji", U'\U0001F370', true},
                          {"Symbola", U'\u2603', false}};
    for (std::size_t i = 0; i < faces.mFallbacks.size(); ++i) {
        const FontLocator::Fallback& fallback = faces.mFallbacks[i];
        TTF_Font* font = TTF_OpenFontIndex(fallback.mRegular.mFile.c_str(), 40, fallback.mRegular.mIndex);
        ASSERT_NE(font, nullptr) << fallback.mRegular.mFile;
        EXPECT_STREQ(TTF_FontFaceFamilyName(font), cases[i].mFamily);
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cases[i].mCharacter)) << cases[i].mFamily;
        EXPECT_EQ(fallback.mColor, cases[i].mColor) << cases[i].mFamily;
        EXPECT_EQ(fallback.mBitmap, cases[i].mColor) << "the colour emoji are bitmaps of one size";
        TTF_CloseFont(font);
    }
    EXPECT_TRUE(faces.mFallbacks[0].mBold.Found()) << "Noto Sans CJK has a real bold";
    TTF_Quit();
}

TEST(FontLocatorTest, WithoutMPlusFallsBackToAnInstalledJapaneseFace) {
    // A fontconfig configuration that knows only the IPA Gothic folder, as on a machine without
    // fonts-mplus.
    TempDir dir;
    {
        // The inner block closes the file, and so writes it out, before the configuration is read.
        std::ofstream conf(dir.File("fonts.conf"));
        conf << "<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>/usr/share/fonts/opentype/ipafont-gothic</dir>\n"
             << "<cachedir>" << dir.File("cache") << "</cachedir>\n</fontconfig>\n";
    }
    // Has to be set before Find looks for fonts. The temporary path may end with this statement,
    // because setenv keeps a copy of its own. Other tests of the process may have used the
    // system's configuration already, so the test also needs Find to take notice of the change.
    const ScopedEnv config("FONTCONFIG_FILE", dir.File("fonts.conf").c_str());
    const FontLocator::Faces faces = FontLocator::Find("ja");
    ASSERT_TRUE(faces.mRegular.Found()) << "install fonts-ipafont-gothic";
    // The folder shows that the face came from this configuration and not from the fonts of the
    // system at large.
    EXPECT_EQ(fs::path(faces.mRegular.mFile).parent_path(), "/usr/share/fonts/opentype/ipafont-gothic");
    EXPECT_FALSE(faces.mBold.Found()) << "IPA Gothic has no bold; it is synthesised when drawn";
}

// ---------------------------------------------------------------------------------------------
// Headless audio and platform

TEST(HeadlessAudioTest, WavDurationReadsTheHeader) {
    TempDir dir;
    struct Case {
        const char* mName;
        std::vector<WavChunk> mChunks;
        std::optional<double> mExpected;
    };
    WavChunk list{"LIST", {'I', 'N', 'F', 'O', 'x'}, std::nullopt}; // odd size: padded to even
    // A quarter of a second is 11025 samples or 22050 bytes, while the header will claim 88200.
    // The expected 0.25 s means that the bytes really present count, not the claim.
    WavChunk truncated = SquareWaveChunk(0.25, 44100, 1000);
    truncated.mClaimedSize = 44100 * 2; // a header that promises a full second
    // The duration is the size of the data over the bytes per second. The stereo case reuses the
    // mono samples: 44100 bytes at 88200 per second are 0.5 s, the same as for the plain file.
    const std::vector<Case> cases = {
        {"plain", {FormatChunk(44100, 1), SquareWaveChunk(0.5, 44100, 1000)}, 0.5},
        {"stereo at 22050 Hz", {FormatChunk(22050, 2), SquareWaveChunk(0.5, 44100, 1000)}, 0.5},
        {"extra chunks first", {list, FormatChunk(44100, 1), list, SquareWaveChunk(0.5, 44100, 1000)}, 0.5},
        {"data before fmt", {SquareWaveChunk(0.5, 44100, 1000), FormatChunk(44100, 1)}, 0.5},
        {"data shorter than claimed", {FormatChunk(44100, 1), truncated}, 0.25},
        {"no data chunk", {FormatChunk(44100, 1)}, std::nullopt},
        {"no fmt chunk", {SquareWaveChunk(0.5, 44100, 1000)}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string file = dir.File("sound.wav");
        // The same file is written again for each case, so a result remembered by file name would
        // show up as a wrong duration.
        WriteRiff(file, c.mChunks);
        const std::optional<double> duration = HeadlessAudio::WavDuration(file);
        // Checked before the values are compared, because a result without a value must not be
        // dereferenced.
        ASSERT_EQ(duration.has_value(), c.mExpected.has_value()) << c.mName;
        if (duration) {
            EXPECT_NEAR(*duration, *c.mExpected, 1e-4) << c.mName;
        }
    }
    std::ofstream(dir.File("music.ogg")) << "OggS not a wave at all";
    EXPECT_FALSE(HeadlessAudio::WavDuration(dir.File("music.ogg")));
    EXPECT_FALSE(HeadlessAudio::WavDuration(dir.File("missing.wav")));
}

TEST(HeadlessAudioTest, VoicesPlayForTheirLengthOnTheAdvancedClock) {
    TempDir dir;
    const std::string chime = dir.File("chime.wav");
    WriteSquareWav(chime, 0.5);
    // Time stands still in this device until Advance is called, so the test can check the exact
    // moment at which a voice ends.
    HeadlessAudio audio;

    const AudioDevice::Voice once = audio.Play(chime, 0.8f, false);
    ASSERT_NE(once, AudioDevice::cNoVoice);
    EXPECT_DOUBLE_EQ(audio.DurationOf(once), 0.5);
    EXPECT_TRUE(audio.IsPlaying(once));
    audio.Advance(0.25);
    const AudioDevice::Voice looped = audio.Play(chime, 0.3f, true);
    EXPECT_NE(looped, once);
    // The two quarters add up to exactly 0.5 in binary floating point, so the check below meets
    // the end of the sound itself, where it must already count as finished.
    audio.Advance(0.25);
    EXPECT_FALSE(audio.IsPlaying(once)) << "ends exactly after its 0.5 s";
    audio.Advance(10.0);
    EXPECT_TRUE(audio.IsPlaying(looped));
    audio.Stop(looped);
    EXPECT_FALSE(audio.IsPlaying(looped));

    // A sound that cannot be read still gets a handle and a place in the history, but it has no
    // length and is not playing, even though looping was asked for.
    const AudioDevice::Voice broken = audio.Play(dir.File("missing.wav"), 1.0f, true);
    EXPECT_NE(broken, AudioDevice::cNoVoice);
    EXPECT_FALSE(audio.IsPlaying(broken));
    EXPECT_EQ(audio.DurationOf(broken), 0.0);

    ASSERT_EQ(audio.History().size(), 3u);
    const auto& first = audio.History()[0];
    const auto& second = audio.History()[1];
    const auto& third = audio.History()[2];
    EXPECT_EQ(first.mFile, chime);
    EXPECT_FLOAT_EQ(first.mVolume, 0.8f);
    EXPECT_FALSE(first.mLoop);
    EXPECT_DOUBLE_EQ(first.mTime, 0.0);
    EXPECT_EQ(first.mVoice, once);
    EXPECT_TRUE(second.mLoop);
    EXPECT_DOUBLE_EQ(second.mTime, 0.25);
    EXPECT_EQ(third.mFile, dir.File("missing.wav"));
    // The clock was advanced by 0.25, 0.25 and 10 seconds before this call.
    EXPECT_DOUBLE_EQ(third.mTime, 10.5);

    // The volume of a voice can be set and read after the voice was stopped or has ended; both are
    // the case here.
    audio.SetVolume(looped, 0.1f);
    EXPECT_FLOAT_EQ(audio.VolumeOf(looped), 0.1f);
    EXPECT_FLOAT_EQ(audio.VolumeOf(once), 0.8f);
    EXPECT_FLOAT_EQ(audio.History()[1].mVolume, 0.3f) << "the history keeps the volume of the call";

    // Neither handle was ever given out. Calls with them must do nothing, and the questions answer
    // with false and 0.
    for (AudioDevice::Voice unknown : {AudioDevice::cNoVoice, 99}) {
        audio.SetVolume(unknown, 0.5f);
        audio.Stop(unknown);
        EXPECT_FALSE(audio.IsPlaying(unknown));
        EXPECT_EQ(audio.VolumeOf(unknown), 0.0f);
    }
}

TEST(HeadlessPlatformTest, PushedEventsComeOutOnceInOrder) {
    HeadlessPlatform platform;
    EXPECT_TRUE(platform.IsHeadless());
    // Polling with nothing waiting returns an empty list at once instead of blocking.
    EXPECT_TRUE(platform.PollEvents().empty());
    platform.Push({InputEvent::Type::TouchDown, {10.0f, -20.0f}});
    platform.Push({InputEvent::Type::TouchMove, {15.0f, -25.0f}});
    platform.Push({InputEvent::Type::TouchUp, {15.0f, -25.0f}});
    const std::vector<InputEvent> events = platform.PollEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEvent::Type::TouchDown);
    EXPECT_EQ(events[0].position, (Vec2{10.0f, -20.0f}));
    EXPECT_EQ(events[1].type, InputEvent::Type::TouchMove);
    EXPECT_EQ(events[2].type, InputEvent::Type::TouchUp);
    EXPECT_EQ(events[2].position, (Vec2{15.0f, -25.0f}));
    // A poll takes the events out, so a second one must not deliver them again.
    EXPECT_TRUE(platform.PollEvents().empty());
}

TEST(HeadlessPlatformTest, FramesStepExactlyOneSixtiethAndMoveTheAudioClock) {
    TempDir dir;
    const std::string chime = dir.File("chime.wav");
    WriteSquareWav(chime, 0.5);
    HeadlessPlatform platform;
    const AudioDevice::Voice voice = platform.GetAudio().Play(chime, 1.0f, false);

    for (int frame = 0; frame < 29; ++frame) {
        // The target rate alternates between 60 and 30, yet the step stays the same, so a headless
        // run does not depend on the rate asked for. The comparison is exact because the same
        // float is expected each time.
        EXPECT_EQ(platform.WaitForNextFrame(frame % 2 == 0 ? 60 : 30), 1.0f / 60.0f);
        platform.GetRenderer().Present(RenderList{});
    }
    EXPECT_TRUE(platform.GetAudio().IsPlaying(voice)) << "29 frames are under 0.5 s";
    // After 29 frames the clock is at about 0.483 s and after 31 at about 0.517 s. The test steps
    // over frame 30, where the sum of rounded steps could fall on either side of 0.5.
    platform.WaitForNextFrame(60);
    platform.WaitForNextFrame(60);
    EXPECT_FALSE(platform.GetAudio().IsPlaying(voice));
    EXPECT_NEAR(platform.GetHeadlessAudio().Now(), 31.0 / 60.0, 1e-6);

    // Presenting frames loaded no font: only a screenshot brings SDL_ttf in.
    EXPECT_EQ(TTF_WasInit(), 0);
    RenderList frame;
    frame.items = {Text("駅", {0.0f, 0.0f}, {200.0f, 200.0f}, 60.0f)};
    // The same renderer that drew nothing visible in Present has to produce a real picture here,
    // with fonts started on demand.
    ASSERT_TRUE(platform.GetRenderer().SaveScreenshot(frame, dir.File("shot.png")));
    const SurfacePtr shot = LoadPng(dir.File("shot.png"));
    ASSERT_TRUE(shot);
    EXPECT_GT(FindInk(*shot).mCount, 200);
}

// ---------------------------------------------------------------------------------------------
// SDL_mixer on SDL's disk and dummy drivers

std::vector<std::int16_t> ReadSamples(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    // Reads until a whole sample is no longer available, so a single odd byte at the end is
    // dropped. The file is taken as raw 16-bit samples in the byte order of the machine. A file
    // that does not open gives an empty list.
    while (in.read(reinterpret_cast<char*>(&sample), sizeof(sample))) {
        samples.push_back(sample);
    }
    return samples;
}

bool WaitUntilSilent(const AudioDevice& audio, AudioDevice::Voice voice) {
    // The mixer plays in real time on a thread of its own, so the test can only look again and
    // again. The limit keeps a voice that does not end, such as a looping one, from hanging the
    // suite; the steady clock is not moved by changes of the system time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio.IsPlaying(voice)) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

TEST(SdlMixerAudioTest, PlaysIntoTheDiskDriverAtTheGivenVolume) {
    TempDir dir;
    const std::string output = dir.File("out.raw");
    // SDL reads both variables when the audio device is opened, so the guards have to come before
    // the mixer is built.
    const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    const ScopedEnv file("SDL_DISKAUDIOFILE", output.c_str());
    const std::string tone = dir.File("tone.wav");
    WriteSquareWav(tone, 0.2, 16000);
    {
        // The block ends the mixer, which closes the output file, before the samples are read
        // back.
        SdlMixerAudio audio;
        ASSERT_EQ(audio.DriverName(), "disk");
        const AudioDevice::Voice voice = audio.Play(tone, 0.5f, false);
        ASSERT_NE(voice, AudioDevice::cNoVoice);
        EXPECT_TRUE(audio.IsPlaying(voice));
        ASSERT_TRUE(WaitUntilSilent(audio, voice));
    }
    const std::vector<std::int16_t> samples = ReadSamples(output);
    // A tenth of a second is 44100 * 2 / 10 = 8820 samples with both channels counted. The tone
    // lasts twice as long, so a slow start or a cut end does not matter.
    ASSERT_GT(samples.size(), 44100u * 2u / 10u) << "at least a tenth of a second of stereo output";
    int peak = 0;
    for (std::int16_t sample : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    EXPECT_NEAR(peak, 8000, 100) << "volume 0.5 halves the 16000 peak";
}

TEST(SdlMixerAudioTest, VoicesOfReusedChannelsStayApart) {
    TempDir dir;
    const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    const std::string click = dir.File("click.wav");
    const std::string hum = dir.File("hum.wav");
    const std::string horn = dir.File("horn.wav");
    // The lengths are chosen for the comparison further down: the hum is shorter than the horn and
    // can outlast it only by looping.
    WriteSquareWav(click, 0.05);
    WriteSquareWav(hum, 0.1);
    WriteSquareWav(horn, 0.3);
    SdlMixerAudio audio;

    const AudioDevice::Voice first = audio.Play(click, 1.0f, false);
    ASSERT_NE(first, AudioDevice::cNoVoice);
    audio.Stop(first);
    EXPECT_FALSE(audio.IsPlaying(first));
    // The freed channel plays the next sound; the old handle must not reach it.
    const AudioDevice::Voice second = audio.Play(hum, 1.0f, true);
    ASSERT_NE(second, AudioDevice::cNoVoice);
    EXPECT_NE(second, first);
    EXPECT_FALSE(audio.IsPlaying(first));
    // Stopping the old handle again must have no effect. If handles were bare channel numbers,
    // this call would silence the hum that now uses the channel.
    audio.Stop(first);
    EXPECT_TRUE(audio.IsPlaying(second));

    // A non-looping sound ends by itself; the looping 0.1 s hum outlasts the 0.3 s horn.
    const AudioDevice::Voice third = audio.Play(horn, 1.0f, false);
    ASSERT_TRUE(WaitUntilSilent(audio, third));
    EXPECT_TRUE(audio.IsPlaying(second));
    audio.Stop(second);
    EXPECT_FALSE(audio.IsPlaying(second));

    // Here a file that cannot be loaded gives no voice, whereas the headless device hands out a
    // voice that is not playing.
    EXPECT_EQ(audio.Play(dir.File("missing.wav"), 1.0f, false), AudioDevice::cNoVoice);
    EXPECT_FALSE(audio.IsPlaying(AudioDevice::cNoVoice));
}

TEST(SdlMixerAudioTest, FallsBackToSilentPlaybackWhenTheDriverFails) {
    TempDir dir;
    // Capturing starts before the mixer is built, as the message about the failed driver comes
    // from its constructor.
    LogCapture log;
    const ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    const std::string click = dir.File("click.wav");
    WriteSquareWav(click, 0.5);
    SdlMixerAudio audio;
    EXPECT_EQ(audio.DriverName(), "dummy");
    EXPECT_EQ(log.CountContaining("silently"), 1);
    // Playback on the dummy driver makes no sound but still takes time, so the voice has to count
    // as playing like any other.
    const AudioDevice::Voice voice = audio.Play(click, 1.0f, false);
    EXPECT_NE(voice, AudioDevice::cNoVoice);
    EXPECT_TRUE(audio.IsPlaying(voice));
}

// ---------------------------------------------------------------------------------------------
// The windowed platform, on SDL's dummy video driver (a window without a screen)

TEST(SdlPlatformTest, RefusesClearlyWithoutADisplay) {
    // All three have to be absent. With either display variable a real window might open, and a
    // driver named in the environment, such as the dummy one, would work without a display.
    const ScopedEnv x11("DISPLAY", nullptr);
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    std::string error;
    EXPECT_EQ(SdlPlatform::Create({}, error), nullptr);
    EXPECT_NE(error.find("no display found"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    // The message is meant to be printed as one line, so it must not contain a line break.
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

class SdlPlatformDummyTest : public ::testing::Test {
protected:
    // 800 x 960 letterboxes the 1080 x 1920 screen into 540 x 960 at x = 130.
    void SetUp() override {
        std::string error;
        SdlPlatform::Options options;
        options.mTitle = "test";
        options.mWidth = 800;
        options.mHeight = 960;
        mPlatform = SdlPlatform::Create(options, error);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use
        // mPlatform without checking it again.
        ASSERT_TRUE(mPlatform) << error;
        // Events of the new window may not have reached SDL's queue yet. Pumping collects them
        // first, so that the flush removes them too and the tests see only what they push.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // the window's own start-up events
    }

    void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        // The members of SDL_Event share their memory, so only the one that belongs to the event's
        // type may be filled in.
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = SDL_GetWindowID(&mPlatform->GetWindow());
            event.motion.which = which;
            // The left button is reported as held in every motion, also in one pushed after the
            // button went up. The platform is expected to ignore such a motion, so it has to go by
            // the presses it has seen and not by this mask.
            event.motion.state = SDL_BUTTON_LMASK;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.windowID = SDL_GetWindowID(&mPlatform->GetWindow());
            event.button.which = which;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }

    // Positions run from 0 to 1 across the window, unlike those of the mouse, which are in pixels.
    // The default touch id stands for a real touch device; tests pass SDL_MOUSE_TOUCHID for
    // touches derived from the mouse.
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = touch;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.windowID = SDL_GetWindowID(&mPlatform->GetWindow());
        SDL_PushEvent(&event);
    }

    void PushWindow(Uint8 windowEvent) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = windowEvent;
        event.window.windowID = SDL_GetWindowID(&mPlatform->GetWindow());
        SDL_PushEvent(&event);
    }

    void PushType(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }

    // These guards are set up before SetUp creates the platform. They are declared ahead of it, so
    // the platform is destroyed first, while the dummy drivers are still selected.
    const ScopedEnv mDriver{"SDL_VIDEODRIVER", "dummy"};
    const ScopedEnv mAudioDriver{"SDL_AUDIODRIVER", "dummy"};
    std::unique_ptr<SdlPlatform> mPlatform;
};

// One pixel of the half-size picture is two reference units, so the default tolerance allows an
// error of about one window pixel.
void ExpectEvent(const InputEvent& event, InputEvent::Type type, Vec2 position, float tolerance = 2.5f) {
    EXPECT_EQ(event.type, type);
    EXPECT_NEAR(event.position.x, position.x, tolerance);
    EXPECT_NEAR(event.position.y, position.y, tolerance);
}

TEST_F(SdlPlatformDummyTest, MouseAndFingersMapThroughTheLetterbox) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID); // made up from a touch: ignored
    PushMouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID);
    PushFinger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID); // made up from the mouse: ignored
    PushFinger(SDL_FINGERUP, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);
    PushMouse(SDL_MOUSEBUTTONDOWN, 130, 0); // top left of the picture
    PushMouse(SDL_MOUSEMOTION, 400, 480);   // its centre
    PushMouse(SDL_MOUSEMOTION, 10, 10, SDL_TOUCH_MOUSEID);
    // With the picture at half size and 130 pixels from the left, x becomes (535 - 130) * 2 - 540
    // = 270 and y becomes 960 - 720 * 2 = -480.
    PushMouse(SDL_MOUSEBUTTONUP, 535, 720);
    PushMouse(SDL_MOUSEMOTION, 600, 600); // no button held: no touch
    std::vector<InputEvent> events = mPlatform->PollEvents();
    ASSERT_EQ(events.size(), 3u);
    ExpectEvent(events[0], InputEvent::Type::TouchDown, {-540.0f, 960.0f});
    ExpectEvent(events[1], InputEvent::Type::TouchMove, {0.0f, 0.0f});
    ExpectEvent(events[2], InputEvent::Type::TouchUp, {270.0f, -480.0f});

    // Fingers arrive normalised to the whole window, letterbox bars included.
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f); // a second finger is no second touch
    PushFinger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    PushFinger(SDL_FINGERMOTION, 7, 130.0f / 800.0f, 0.5f);
    PushFinger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    // Pixel 670 is the right edge of the picture, 130 + 540, and maps to x = 540; the bottom of
    // the window maps to y = -960.
    PushFinger(SDL_FINGERUP, 7, 670.0f / 800.0f, 1.0f);
    events = mPlatform->PollEvents();
    ASSERT_EQ(events.size(), 3u);
    ExpectEvent(events[0], InputEvent::Type::TouchDown, {0.0f, 480.0f});
    ExpectEvent(events[1], InputEvent::Type::TouchMove, {-540.0f, 0.0f});
    ExpectEvent(events[2], InputEvent::Type::TouchUp, {540.0f, -960.0f});
}

TEST_F(SdlPlatformDummyTest, PauseAndResumeComeOncePerChange) {
    // The button goes down and no button event follows, so the touch is still open when the window
    // is minimised. The window then reports minimised and hidden, and later restored and shown,
    // but each pair may give only one change.
    PushMouse(SDL_MOUSEBUTTONDOWN, 400, 480);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    PushWindow(SDL_WINDOWEVENT_HIDDEN);
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    PushWindow(SDL_WINDOWEVENT_SHOWN);
    PushType(SDL_APP_WILLENTERBACKGROUND);
    PushType(SDL_APP_DIDENTERFOREGROUND);
    PushWindow(SDL_WINDOWEVENT_RESTORED); // not paused: nothing to resume
    PushType(SDL_QUIT);
    const std::vector<InputEvent> events = mPlatform->PollEvents();
    std::vector<InputEvent::Type> types;
    for (const InputEvent& event : events) {
        types.push_back(event.type);
    }
    using T = InputEvent::Type;
    const std::vector<T> expected{T::TouchDown, T::TouchUp, T::Pause, T::Resume, T::Pause, T::Resume, T::Quit};
    EXPECT_EQ(types, expected) << "a touch held into the pause is released first";
    ASSERT_GE(events.size(), 2u);
    // The release is made up by the platform and takes the last known position: pixel (400, 480),
    // the centre of the picture.
    ExpectEvent(events[1], T::TouchUp, {0.0f, 0.0f});
}

TEST_F(SdlPlatformDummyTest, PresentLetterboxesAndScreenshotsKeepTheReferenceSize) {
    TempDir dir;
    RenderList frame;
    frame.background = Color::Blue();
    frame.items = {Quad("", {-270.0f, 0.0f}, {540.0f, 1920.0f}, Color::Red())}; // the left half
    mPlatform->GetRenderer().Present(frame);

    // Read what the window shows: the picture sits in the middle 540 x 960, bars left and right.
    SDL_Renderer& renderer = mPlatform->GetWindowRenderer().GetSdlRenderer();
    // The change is undone right after reading, because the later screenshot goes through the same
    // platform.
    SDL_RenderSetLogicalSize(&renderer, 0, 0); // read in window pixels, not logical ones
    std::vector<std::uint32_t> pixels(800 * 960);
    ASSERT_EQ(SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 800 * 4), 0);
    SDL_RenderSetLogicalSize(&renderer, 1080, 1920);
    // Alpha is masked off, as only the colours matter. The picture covers columns 130 to 669 with
    // its halves meeting at 400, so the four probes fall into the left bar, the red half, the blue
    // half and the right bar.
    const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 800 + x)] & 0xffffffu; };
    EXPECT_EQ(at(60, 480), 0x000000u) << "left bar";
    EXPECT_EQ(at(200, 480), 0xff0000u) << "left half of the picture";
    EXPECT_EQ(at(600, 480), 0x0000ffu) << "right half of the picture";
    EXPECT_EQ(at(740, 480), 0x000000u) << "right bar";

    ASSERT_TRUE(mPlatform->GetRenderer().SaveScreenshot(frame, dir.File("shot.png")));
    const SurfacePtr shot = LoadPng(dir.File("shot.png"));
    ASSERT_TRUE(shot);
    // The screenshot has the size of the reference screen and no bars, although the window is only
    // 800 x 960.
    EXPECT_EQ(shot->w, 1080);
    EXPECT_EQ(shot->h, 1920);
    EXPECT_TRUE(Near(PixelAt(*shot, -300.0f, 0.0f), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(*shot, 300.0f, 0.0f), {0, 0, 255, 255}));
}

// The software renderer is asked for by name and keeps SDL from showing its pixels through an
// OpenGL texture (which would load the OpenGL driver after all); the default leaves SDL's choice.
TEST(SdlPlatformTest, SoftwareRendererTurnsOffTheOpenGlFramebuffer) {
    const ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    const ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    // The software case comes first on purpose: SDL hints belong to the whole process, so the
    // second pass also shows that the setting does not linger for a default platform.
    for (const bool software : {true, false}) {
        SdlPlatform::Options options;
        options.mTitle = "test";
        options.mSoftwareRenderer = software;
        std::string error;
        const std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create(options, error);
        ASSERT_TRUE(platform) << error;
        const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        if (software) {
            EXPECT_EQ(platform->GetWindowRenderer().DriverName(), "software");
            // Checked before the text is compared, so that a missing hint ends the test with a
            // clear message.
            ASSERT_NE(hint, nullptr);
            EXPECT_STREQ(hint, "0");
        } else {
            EXPECT_EQ(hint, nullptr) << hint;
        }
    }
}

TEST(FramePacerTest, FramesFollowAScheduleOfWholePeriods) {
    using Pacer = SdlPlatform::FramePacer;
    using std::chrono::microseconds;
    // The times are made up and passed in, so nothing really sleeps and the results do not depend
    // on how busy the machine is.
    const Pacer::Clock::time_point start{};
    const auto at = [&](int us) { return start + microseconds(us); };
    // Cuts the period down to whole clock ticks. The exact comparisons below hold only if the
    // pacer rounds in the same way.
    const auto periodOf = [](int rate) {
        return std::chrono::duration_cast<Pacer::Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    };
    const auto period = periodOf(60);
    Pacer pacer(start);

    // A frame whose work took 5 ms sleeps until 1/60 s after the start.
    EXPECT_EQ(pacer.WakeTime(at(5000), 60, false), start + period);
    // EndFrame returns the time since the previous frame ended, in seconds; for the first frame
    // that is the time since the start.
    EXPECT_NEAR(pacer.EndFrame(at(16700)), 0.0167f, 1e-4f);
    // The next frame is due two periods after the start, not a period after a late wake-up.
    EXPECT_EQ(pacer.WakeTime(at(20000), 60, false), start + 2 * period);
    EXPECT_NEAR(pacer.EndFrame(at(33400)), 0.0167f, 1e-4f);
    // Late by less than a period: no sleep, and the schedule stays.
    EXPECT_EQ(pacer.WakeTime(at(55000), 60, false), at(55000));
    pacer.EndFrame(at(55000));
    EXPECT_EQ(pacer.WakeTime(at(60000), 60, false), start + 4 * period);
    pacer.EndFrame(start + 4 * period);

    // A stall of half a second: the frame lasted it (the engine tells it as skipped) and the
    // schedule restarts from now.
    EXPECT_EQ(pacer.WakeTime(at(600000), 60, false), at(600000));
    // The last frame ended at four periods, 66.7 ms, and this one at 600 ms, which leaves 533.3
    // ms. The schedule is then counted from 600 ms, so the missed frames are not made up for in a
    // burst.
    EXPECT_NEAR(pacer.EndFrame(at(600000)), 0.5333f, 1e-4f);
    EXPECT_EQ(pacer.WakeTime(at(601000), 60, false), at(600000) + period);
    pacer.EndFrame(at(600000) + period);

    // Vsync that really waited (a full frame since the last one) is not slept on again; a
    // present that came back at once is.
    const auto last = at(600000) + period;
    // Only 16.0 of 16.7 ms have passed since the last frame, but with vsync that is close enough
    // to a full period to count as waited; sleeping for the rest could miss the next refresh.
    EXPECT_EQ(pacer.WakeTime(last + microseconds(16000), 60, true), last + microseconds(16000));
    pacer.EndFrame(last + microseconds(16000));
    // The frame before ended at 16000 microseconds and this one asks after just 1000 more, so the
    // present did not wait. It is due a full period after that last end.
    EXPECT_EQ(pacer.WakeTime(last + microseconds(17000), 60, true), last + microseconds(16000) + period);
    pacer.EndFrame(last + microseconds(16000) + period);

    // No target rate: no waiting at all; 30 frames a second are due every 1/30 s.
    EXPECT_EQ(pacer.WakeTime(at(700000), 0, false), at(700000));
    pacer.EndFrame(at(700000));
    // The period follows the rate given in each call, so going from no limit to 30 takes effect
    // from the end of the previous frame.
    EXPECT_EQ(pacer.WakeTime(at(701000), 30, false), at(700000) + periodOf(30));
}

} // namespace
} // namespace engine
