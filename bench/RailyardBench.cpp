// Railyard's benchmarks, each beside the baseline it is judged against, in one run:
//   Play/Game          headless frames of the busiest yard   vs Play/PlainLoop     (the same trains, no engine)
//   Draw/Software/*    the busiest screen on the surface     vs Draw/Software/PlainSdl (the same textures and rects)
//   Draw/Window/*      the same on a window's renderer (needs a display; OpenGL where SDL picks it)
//   Draw/Software/Played/*  frames of play drawn in the order played (yard, boost, shop, book): pixels a frame
//   Save/Game, Load/Game  the save store on the full yard   vs Save/Bare, Load/Bare  (json + AES + base64 + fsync)
//   Save/OnPause       what going to the background writes (save, backup, preferences) vs Save/Bare
//   Start/Game         fork/exec to the first `state` line   vs Start/BareSdl      (bare_sdl_start)
//   Memory/*           peak resident memory of a child: headless play, and a window (accelerated and software
//                      renderer) when a display exists
//   Pace/Window/<Hz>   game ticks per wall second of the real window drawing at 15, 30, 60 and 144 Hz, against
//                      the 60 a second the game is made for
// At the end a table gives each ratio to its baseline with the target; docs/performance.md
// says what each measures and keeps the results.

#include "app/GameApp.h"
#include "economy/GameManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ScriptRunner.h"
#include "engine/TriggerArea.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/SdlCanvas.h"
#include "engine/sdl/SdlPlatform.h"
#include "foundation/SaveData.h"
#include "foundation/SaveDataBase.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path WorkFolder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / ("railyard-bench-" + std::to_string(::getpid()));
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

// The busiest yard --------------------------------------------------------------------------

constexpr int cSlots = 15;
constexpr int cRunning = 8;
/// Frames of one measured block of play; a merge is started at its beginning.
constexpr int cBlockFrames = 600;

/// Writes the late-game save into `folder`: rank 29, the lessons done, all 15 slots taken,
/// 8 trains running, pairs of equal levels standing so that merges can be started all the time.
void WriteBusySave(const fs::path& folder) {
    fs::create_directories(folder);
    SaveData::UseFolder(folder);
    SaveData::Clear();
    std::vector<std::int32_t> ids, states, positions;
    for (int slot = 0; slot < cSlots; ++slot) {
        // Running: levels 18..25; standing: pairs of 10, 11, 12 and one 13.
        ids.push_back(slot < cRunning ? 18 + slot : 10 + (slot - cRunning) / 2);
        states.push_back(slot < cRunning ? 2 : 1);
        positions.push_back(slot);
    }
    SaveData::SetInt("mRank", 29);
    SaveData::SetString("mExp", "26000000000");
    SaveData::SetString("mCoin", "5000000000");
    SaveData::SetString("mTotalProfit", "90000000000");
    SaveData::SetInt("mHighestTrain", 28);
    // A player of long standing: named, past the navigator's lessons and the early boxes.
    SaveData::SetString("mUserName", "Veteran");
    SaveData::SetInt("mTutorial", 1);
    SaveData::SetInt("mAutoBoxCount", 40);
    SaveData::SetList("haveTrainID", ids);
    SaveData::SetList("haveTrainState", states);
    SaveData::SetList("haveTrainPosition", positions);
    SaveData::Save();
    SaveData::UseFolder({});
}

/// The real game, booted headless on a copy of the busy save, with a fixed seed and clock.
class BusyYard {
public:
    explicit BusyYard(const std::string& name) : mFolder(WorkFolder() / name) {
        fs::remove_all(mFolder);
        WriteBusySave(mFolder);
        engine::Engine::Options options;
        options.mDataFolder = mFolder;
        SaveData::UseFolder(mFolder);
        options.mResourceRoots = GameApp::ResourceRoots();
        options.mSeed = 7;
        options.mLanguage = "en";
        options.mStartTime = engine::WallClock::ParseLocal("2026-01-05T09:00:00");
        mEngine = std::make_unique<engine::Engine>(mPlatform, std::move(options));
        GameApp::Register(*mEngine);
        mEngine->LoadScene(GameApp::cGameScene);
        mRunner = std::make_unique<engine::ScriptRunner>(*mEngine, mOut);
        GameApp::AddScriptCommands(*mRunner);
        mRunner->Frames(120); // the yard is built, boxes have landed
    }
    ~BusyYard() {
        mRunner.reset();
        mEngine.reset();
        std::error_code ignored;
        fs::remove_all(mFolder, ignored);
    }

    /// Starts a merge of two standing trains of one level, if the yard has such a pair; the
    /// drag itself takes 11 frames. Boxes refill the slot the merge frees.
    int StartMerge() {
        TrainManager& yard = *TrainManager::Instance();
        for (int a = 0; a < yard.SlotCount(); ++a) {
            for (int b = a + 1; b < yard.SlotCount(); ++b) {
                const Train* first = yard.TrainAt(a);
                const Train* second = yard.TrainAt(b);
                if (first && second && first->State() == eTrainState::STOP && second->State() == eTrainState::STOP &&
                    TrainManager::CanMerge(*first, *second)) {
                    Play("drag-slot " + std::to_string(a) + " " + std::to_string(b));
                    return 11;
                }
            }
        }
        return 0;
    }
    /// A block of play: a merge, then frames up to cBlockFrames; closes any window it opened.
    /// Not inlined, so that a profiler can count the timed frames alone
    /// (`valgrind --tool=callgrind "--toggle-collect=*BusyYard::Block*"`).
    [[gnu::noinline]] void Block() {
        int frames = StartMerge();
        mRunner->Frames(cBlockFrames - frames);
        for (const char* name : {"RankUpClose", "NewTrainClose", "OmedetouClose", "CautionYes"}) {
            if (engine::SceneObject* button = mEngine->FindObject(name)) {
                (void)button;
                Play(std::string("press ") + name + "\nframes 1");
            }
        }
    }
    void Play(const std::string& script) {
        std::istringstream in(script);
        std::streambuf* previous = std::cerr.rdbuf(mRefusals.rdbuf());
        mRunner->Run(in);
        std::cerr.rdbuf(previous);
        mRefusals.str("");
    }
    engine::Engine& Engine() { return *mEngine; }
    const fs::path& Folder() const { return mFolder; }

private:
    fs::path mFolder;
    engine::HeadlessPlatform mPlatform;
    std::unique_ptr<engine::Engine> mEngine;
    std::ostringstream mOut;
    std::ostringstream mRefusals;
    std::unique_ptr<engine::ScriptRunner> mRunner;
};

// 1. Headless play ----------------------------------------------------------------------------

void Play_Game(benchmark::State& state) {
    BusyYard yard("play");
    long frames = 0;
    for (auto _ : state) {
        yard.Block();
        frames += cBlockFrames;
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(frames);
}

/// The per-frame arithmetic of the same yard without an engine, on plain records: the busy
/// yard is booted once to read its trains (each one's level, lap speed and pay per lap, as the
/// game has them), the lap's curves, where the trains' layer lies on screen and the start area's
/// rectangle; then each frame every running train's lap time advances, its position and heading
/// are read from the lap curves (the same 149-key curves the game's animation plays, interpolated
/// between the keys around its time), its area's box on screen (110 x 70, turned with the train) is tested against
/// the start area and pays a lap's income, with the payment factor of the yard's buffs, on
/// entering it; box timers open boxes and merge counters finish merges (a merge frees a slot, a
/// box refills it), with the wallet and the experience adding up.
/// The lap's curves keyed at the same times (x, y and heading): one place among the keys serves
/// the three, and each train keeps its place from frame to frame, as a loop written for this one
/// path would.
struct PlainLap {
    std::vector<float> times;
    std::vector<float> values[3];
    /// Moves `key` on to the last key at or before `t` (0 <= t; `key` at or before it already).
    void Follow(std::size_t& key, float t) const {
        while (key + 2 < times.size() && times[key + 1] <= t) {
            ++key;
        }
    }
    float At(int curve, std::size_t key, float t) const {
        const std::vector<float>& v = values[curve];
        if (t >= times.back()) {
            return v.back();
        }
        const float share = (t - times[key]) / (times[key + 1] - times[key]);
        return v[key] + (v[key + 1] - v[key]) * share;
    }
};

struct PlainTrain {
    int level = 0;
    bool running = false;
    double lap = 0.0;    ///< seconds into the lap clip
    std::size_t key = 0; ///< the lap's key at or before it
    float speed = 0.0f;  ///< the clip's playback rate: laps per second for a clip of one second
    float x = 0.0f, y = 0.0f, rotation = 0.0f;
    float turnedFor = 0.0f; ///< the heading whose cosine and sine are kept
    float cosine = 1.0f, sine = 0.0f;
    bool inStart = false;
    std::uint64_t income = 0; ///< pay per lap
    int boxFrames = -1;       ///< frames as a box, -1 when not a box
    int mergeFrames = -1;     ///< frames into a merge, -1 when not merging
};

class PlainYard {
public:
    PlainYard() {
        std::ifstream in(GameApp::ResourceRoots().front() / "animations/train.anim.json");
        const nlohmann::json clip = nlohmann::json::parse(in);
        mLength = clip["length"].get<float>();
        const char* names[3] = {"x", "y", "rotation"};
        for (int c = 0; c < 3; ++c) {
            std::vector<float> times;
            for (const auto& key : clip["curves"][names[c]]) {
                times.push_back(key[0].get<float>());
                mLap.values[c].push_back(key[1].get<float>());
            }
            if (c > 0 && times != mLap.times) {
                throw std::runtime_error("the lap's curves are not keyed at the same times");
            }
            mLap.times = std::move(times);
        }
        // The same yard as Play/Game, read once from the real game.
        BusyYard yard("plain");
        TrainManager& manager = *TrainManager::Instance();
        mFactor = GameManager::Instance()->PaymentFactor();
        for (int slot = 0; slot < manager.SlotCount(); ++slot) {
            PlainTrain& train = mTrains.emplace_back();
            const Train* real = manager.TrainAt(slot);
            if (real == nullptr) {
                continue;
            }
            train.level = real->Level();
            train.running = real->State() == eTrainState::RUN;
            train.speed = real->CurrentSpeed();
            train.lap = static_cast<double>(real->GetAnimationTime()) * mLength;
            train.income = real->Profit();
            if (train.running) {
                const engine::RectTransform* layer = real->Transform().Parent();
                mOrigin = layer != nullptr ? layer->WorldPosition().xy() : engine::Vec2{};
                mScale = layer != nullptr ? layer->WorldScale().xy() : engine::Vec2{1.0f, 1.0f};
            }
        }
        if (const engine::SceneObject* start = yard.Engine().FindObject("StartArea")) {
            if (const auto* area = start->GetComponent<engine::TriggerArea>()) {
                mStart = area->WorldRect();
            }
        }
    }

    /// cBlockFrames frames; a merge is started at the beginning, as Play/Game's block does. Not
    /// inlined, so that a profiler can count these frames alone
    /// (`valgrind --tool=callgrind "--toggle-collect=*PlainYard::Block*"`).
    [[gnu::noinline]] void Block() {
        constexpr float dt = 1.0f / 60.0f;
        constexpr engine::Vec2 cTrainArea{110.0f, 70.0f};
        for (int frame = 0; frame < cBlockFrames; ++frame) {
            if (frame == 0) {
                mTrains[cRunning].mergeFrames = 0;
            }
            for (PlainTrain& train : mTrains) {
                if (train.running) {
                    train.lap += static_cast<double>(dt * train.speed);
                    if (train.lap >= mLength) {
                        train.lap -= mLength;
                        train.key = 0;
                    }
                    const float t = static_cast<float>(train.lap);
                    mLap.Follow(train.key, t);
                    train.x = mLap.At(0, train.key, t);
                    train.y = mLap.At(1, train.key, t);
                    train.rotation = mLap.At(2, train.key, t);
                    if (train.rotation != train.turnedFor) {
                        const float r = train.rotation * 3.14159265358979f / 180.0f;
                        train.turnedFor = train.rotation;
                        train.cosine = std::cos(r);
                        train.sine = std::sin(r);
                    }
                    // The box of the train's turned area on screen against the start area.
                    const float w = cTrainArea.x * mScale.x;
                    const float h = cTrainArea.y * mScale.y;
                    const float c = std::fabs(train.cosine);
                    const float s = std::fabs(train.sine);
                    const float halfW = (w * c + h * s) * 0.5f;
                    const float halfH = (w * s + h * c) * 0.5f;
                    const float cx = mOrigin.x + train.x * mScale.x;
                    const float cy = mOrigin.y + train.y * mScale.y;
                    const bool inside = cx - halfW < mStart.Right() && mStart.Left() < cx + halfW &&
                                        cy - halfH < mStart.Top() && mStart.Bottom() < cy + halfH;
                    if (inside && !train.inStart) {
                        const auto paid = static_cast<std::uint64_t>(static_cast<double>(train.income) * mFactor);
                        mCoins = mCoins + paid < mCoins ? UINT64_MAX : mCoins + paid;
                        mLaps += 1;
                    }
                    train.inStart = inside;
                }
                if (train.boxFrames >= 0 && ++train.boxFrames >= 630) {
                    train.boxFrames = -1;
                }
                if (train.mergeFrames >= 0 && ++train.mergeFrames >= 85) {
                    train.mergeFrames = -1;
                    train.level += 1;
                    train.boxFrames = 0;
                    mExp += 10;
                }
            }
            benchmark::DoNotOptimize(mCoins);
            benchmark::DoNotOptimize(mExp);
            benchmark::DoNotOptimize(mTrains.data());
            benchmark::ClobberMemory();
        }
    }
    std::uint64_t Laps() const { return mLaps; }

private:
    PlainLap mLap;
    float mLength = 1.0f;
    double mFactor = 1.0;
    engine::Vec2 mOrigin;
    engine::Vec2 mScale{1.0f, 1.0f};
    engine::Rect mStart;
    std::vector<PlainTrain> mTrains;
    std::uint64_t mCoins = 0;
    std::uint64_t mExp = 0;
    std::uint64_t mLaps = 0;
};

void Play_PlainLoop(benchmark::State& state) {
    PlainYard yard;
    long frames = 0;
    for (auto _ : state) {
        yard.Block();
        frames += cBlockFrames;
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["laps_per_1000_frames"] = 1000.0 * static_cast<double>(yard.Laps()) / static_cast<double>(frames);
    state.SetItemsProcessed(frames);
}

// 2. Drawing ----------------------------------------------------------------------------------

/// The busiest main screen's render list, built once.
const engine::RenderList& BusyScreen() {
    static const engine::RenderList list = [] {
        BusyYard yard("screen");
        yard.Play("drag-slot 8 9\nframes 40"); // a merge in the middle of its pop
        return yard.Engine().BuildRenderList();
    }();
    return list;
}

SDL_FPoint ToTarget(engine::Vec2 point) {
    return {point.x + engine::cReferenceWidth * 0.5f, engine::cReferenceHeight * 0.5f - point.y};
}

/// The plain loop: every image of the screen loaded into an SDL texture once (and every text
/// rendered once), then per item one copy at the same rectangle, rotation and tint, straight
/// through SDL.
class PlainScreen {
public:
    PlainScreen(SDL_Renderer& renderer, const engine::RenderList& list) : mRenderer(renderer), mList(list) {
        const auto faces = engine::FontLocator::Find("ja");
        TTF_Init();
        std::map<int, TTF_Font*> fonts; // by pixel size: each text is rendered at the size it covers
        for (const engine::DrawItem& item : list.items) {
            if (item.kind == engine::DrawItem::Kind::Quad && !item.quad.imageFile.empty() &&
                !mTextures.contains(item.quad.imageFile)) {
                mTextures[item.quad.imageFile] = IMG_LoadTexture(&renderer, item.quad.imageFile.c_str());
            } else if (item.kind == engine::DrawItem::Kind::Text && faces.mRegular.Found() &&
                       !mTextures.contains(TextKey(item.text))) {
                const int pixels = TextPixels(item.text);
                if (!fonts.contains(pixels)) {
                    fonts[pixels] = TTF_OpenFontIndex(faces.mRegular.mFile.c_str(), pixels, faces.mRegular.mIndex);
                }
                SDL_Surface* surface = fonts[pixels] ? TTF_RenderUTF8_Blended(fonts[pixels], item.text.text.c_str(),
                                                                              SDL_Color{255, 255, 255, 255})
                                                     : nullptr;
                mTextures[TextKey(item.text)] = surface ? SDL_CreateTextureFromSurface(&renderer, surface) : nullptr;
                SDL_FreeSurface(surface);
            }
        }
        for (auto& [pixels, font] : fonts) {
            if (font) {
                TTF_CloseFont(font);
            }
        }
    }
    static int TextPixels(const engine::DrawText& text) {
        return std::clamp(static_cast<int>(std::lround(text.fontSize * std::fabs(text.scale))), 1, 512);
    }
    static std::string TextKey(const engine::DrawText& text) {
        return "text:" + std::to_string(TextPixels(text)) + ":" + text.text;
    }
    ~PlainScreen() {
        for (auto& [name, texture] : mTextures) {
            if (texture) {
                SDL_DestroyTexture(texture);
            }
        }
        TTF_Quit();
    }
    void Draw() {
        SDL_SetRenderDrawColor(&mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(&mRenderer);
        for (const engine::DrawItem& item : mList.items) {
            if (item.kind == engine::DrawItem::Kind::Quad) {
                const engine::DrawQuad& quad = item.quad;
                const SDL_FPoint center = ToTarget(quad.center);
                const float w = std::fabs(quad.size.x);
                const float h = std::fabs(quad.size.y);
                const SDL_FRect target{center.x - w * 0.5f, center.y - h * 0.5f, w, h};
                const auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
                if (quad.imageFile.empty()) {
                    SDL_SetRenderDrawColor(&mRenderer, byte(quad.tint.r), byte(quad.tint.g), byte(quad.tint.b),
                                           byte(quad.tint.a));
                    SDL_RenderFillRectF(&mRenderer, &target);
                    continue;
                }
                SDL_Texture* texture = mTextures[quad.imageFile];
                if (!texture) {
                    continue;
                }
                SDL_SetTextureColorMod(texture, byte(quad.tint.r), byte(quad.tint.g), byte(quad.tint.b));
                SDL_SetTextureAlphaMod(texture, byte(quad.tint.a));
                SDL_SetTextureBlendMode(texture, quad.blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD
                                                                                           : SDL_BLENDMODE_BLEND);
                SDL_RenderCopyExF(&mRenderer, texture, nullptr, &target, -quad.rotation, nullptr, SDL_FLIP_NONE);
            } else if (item.kind == engine::DrawItem::Kind::Text) {
                SDL_Texture* texture = mTextures[TextKey(item.text)];
                if (!texture) {
                    continue;
                }
                int w = 0;
                int h = 0;
                SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
                const SDL_FPoint center = ToTarget(item.text.center);
                const SDL_FRect target{center.x - static_cast<float>(w) * 0.5f, center.y - static_cast<float>(h) * 0.5f,
                                       static_cast<float>(w), static_cast<float>(h)};
                SDL_RenderCopyExF(&mRenderer, texture, nullptr, &target, -item.text.rotation, nullptr, SDL_FLIP_NONE);
            } else {
                std::vector<SDL_Vertex> vertices;
                for (const auto& vertex : item.strip.vertices) {
                    const auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
                    vertices.push_back(
                        {ToTarget(vertex.position),
                         {byte(vertex.color.r), byte(vertex.color.g), byte(vertex.color.b), byte(vertex.color.a)},
                         {0.0f, 0.0f}});
                }
                vertices.resize(vertices.size() - vertices.size() % 3);
                SDL_RenderGeometry(&mRenderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
            }
        }
    }

private:
    SDL_Renderer& mRenderer;
    const engine::RenderList& mList;
    std::map<std::string, SDL_Texture*> mTextures;
};

/// A software renderer on a surface of the reference size (what the headless screenshots use).
struct SoftwareTarget {
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    SoftwareTarget() {
        mSurface =
            SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(engine::cReferenceWidth),
                                           static_cast<int>(engine::cReferenceHeight), 32, SDL_PIXELFORMAT_ARGB8888);
        mRenderer = SDL_CreateSoftwareRenderer(mSurface);
    }
    ~SoftwareTarget() {
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mSurface);
    }
};

/// A hidden window of the game's size with the renderer SDL picks first (OpenGL on a desktop),
/// without vsync, its logical size the reference screen as the game's window renderer sets it.
struct WindowTarget {
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::string mDriver;
    WindowTarget() {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        mWindow =
            SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, SDL_WINDOW_HIDDEN);
        mRenderer = mWindow ? SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (mRenderer) {
            SDL_RenderSetLogicalSize(mRenderer, static_cast<int>(engine::cReferenceWidth),
                                     static_cast<int>(engine::cReferenceHeight));
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(mRenderer, &info);
            mDriver = info.name;
        }
    }
    ~WindowTarget() {
        if (mRenderer) {
            SDL_DestroyRenderer(mRenderer);
        }
        if (mWindow) {
            SDL_DestroyWindow(mWindow);
        }
    }
};

/// Whether a display, a window and its renderer are there to draw on; otherwise the benchmark is
/// skipped with the reason. Labels the run with the renderer's driver.
bool OpenOrSkip(benchmark::State& state, const WindowTarget& target) {
    if (!HasDisplay()) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return false;
    }
    if (!target.mRenderer) {
        state.SkipWithError(("no window renderer: " + std::string(SDL_GetError())).c_str());
        return false;
    }
    state.SetLabel(target.mDriver);
    return true;
}

void CountFrames(benchmark::State& state, long frames) {
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["items"] = static_cast<double>(BusyScreen().items.size());
}

/// What one frame of the canvas painted: the pixels written, in screens of the target's size
/// (1 paints each pixel of the screen once), and the draw calls.
void CountFill(benchmark::State& state, const engine::SdlCanvas& canvas) {
    const engine::FillStats& fill = canvas.LastFill();
    state.counters["screens_filled"] = fill.Screens();
    state.counters["draw_calls"] = fill.mDrawCalls;
}

/// The busiest screen drawn again and again on the software canvas, with the static layer kept
/// as a picture or (`picture` false, as before the canvas kept one) drawn directly every frame.
void DrawBusyScreenInSoftware(benchmark::State& state, bool picture) {
    const engine::RenderList& list = BusyScreen();
    SoftwareTarget target;
    engine::SdlCanvas canvas(*target.mRenderer);
    canvas.SetStaticLayerPicture(picture);
    // Two draws before timing: the first loads every picture, the second makes the rasters at
    // the exact size each item covers; left to the timed loop they cost a short run 50 %.
    canvas.Draw(list);
    canvas.Draw(list);
    SDL_RenderFlush(target.mRenderer);
    long frames = 0;
    for (auto _ : state) {
        canvas.Draw(list);
        SDL_RenderFlush(target.mRenderer);
        ++frames;
    }
    CountFrames(state, frames);
    CountFill(state, canvas);
}

void Draw_Software_Game(benchmark::State& state) { DrawBusyScreenInSoftware(state, true); }

/// What the picture saves, measured in the same run.
void Draw_Software_Direct(benchmark::State& state) { DrawBusyScreenInSoftware(state, false); }

/// Frames of play drawn in the order they were played: what is still and what moves as in a
/// real run (a single frame drawn again and again keeps even the running trains still). After
/// `script` on the busy yard, cPlayedFrames frames are recorded; one pass over them is drawn on
/// the canvas and on one with the picture off, for the pixels filled a frame on average; the
/// timed loop goes round them.
void Draw_Software_Played(benchmark::State& state, const char* script) {
    constexpr int cPlayedFrames = 240;
    std::vector<engine::RenderList> frames;
    {
        BusyYard yard("played");
        yard.Play(script);
        for (int i = 0; i < cPlayedFrames; ++i) {
            yard.Play("frames 1");
            frames.push_back(yard.Engine().BuildRenderList());
        }
    }
    SoftwareTarget target;
    SoftwareTarget directTarget;
    engine::SdlCanvas canvas(*target.mRenderer);
    engine::SdlCanvas direct(*directTarget.mRenderer);
    direct.SetStaticLayerPicture(false);
    for (const engine::RenderList& frame : frames) { // pictures loaded, rasters made
        canvas.Draw(frame);
        direct.Draw(frame);
    }
    double screens = 0.0;
    double directScreens = 0.0;
    for (const engine::RenderList& frame : frames) {
        canvas.Draw(frame);
        direct.Draw(frame);
        screens += canvas.LastFill().Screens();
        directScreens += direct.LastFill().Screens();
    }
    SDL_RenderFlush(target.mRenderer);
    long drawn = 0;
    for (auto _ : state) {
        canvas.Draw(frames[static_cast<std::size_t>(drawn) % frames.size()]);
        SDL_RenderFlush(target.mRenderer);
        ++drawn;
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kIsRate);
    state.counters["screens_filled"] = screens / static_cast<double>(frames.size());
    state.counters["screens_direct"] = directScreens / static_cast<double>(frames.size());
    state.counters["pictures_drawn"] = canvas.GetStats().mLayersDrawn;
}

void Draw_Software_PlainSdl(benchmark::State& state) {
    const engine::RenderList& list = BusyScreen();
    SoftwareTarget target;
    PlainScreen plain(*target.mRenderer, list);
    long frames = 0;
    for (auto _ : state) {
        plain.Draw();
        SDL_RenderFlush(target.mRenderer);
        ++frames;
    }
    CountFrames(state, frames);
}

void Draw_Window_Game(benchmark::State& state) {
    const engine::RenderList& list = BusyScreen();
    WindowTarget target;
    if (!OpenOrSkip(state, target)) {
        return;
    }
    engine::SdlCanvas canvas(*target.mRenderer);
    canvas.Draw(list); // as on the software renderer: pictures, then the exact-size rasters
    canvas.Draw(list);
    SDL_RenderPresent(target.mRenderer);
    long frames = 0;
    for (auto _ : state) {
        canvas.Draw(list);
        SDL_RenderPresent(target.mRenderer);
        ++frames;
    }
    CountFrames(state, frames);
    CountFill(state, canvas);
}

void Draw_Window_PlainSdl(benchmark::State& state) {
    const engine::RenderList& list = BusyScreen();
    WindowTarget target;
    if (!OpenOrSkip(state, target)) {
        return;
    }
    PlainScreen plain(*target.mRenderer, list);
    long frames = 0;
    for (auto _ : state) {
        plain.Draw();
        SDL_RenderPresent(target.mRenderer);
        ++frames;
    }
    CountFrames(state, frames);
}

// 3. Saving and loading ------------------------------------------------------------------------

/// The store's contents after the busy yard saved once: the data the bare work handles too.
struct SavedYard {
    fs::path mFolder = WorkFolder() / "saved";
    SaveDataBase::Map mData;
    SavedYard() {
        BusyYard yard("saving");
        GameManager::Instance()->Save();
        for (const std::string& key : SaveData::Keys()) {
            mData[key] = SaveData::GetString(key);
        }
        fs::create_directories(mFolder);
    }
};

SavedYard& Saved() {
    static SavedYard saved;
    return saved;
}

std::string Base64(const std::string& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

std::string Cipher(const std::string& input, bool encrypt) {
    static const unsigned char key[] = "RailyardBenchKey";
    static const unsigned char iv[] = "RailyardBenchIV!";
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex2(context, EVP_aes_128_cbc(), key, iv, encrypt ? 1 : 0, nullptr);
    std::string out(input.size() + 16, '\0');
    int written = 0;
    int last = 0;
    EVP_CipherUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
                     reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size()));
    EVP_CipherFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + written, &last);
    EVP_CIPHER_CTX_free(context);
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

/// The bare save: the same keys and values as JSON, AES-128-CBC, base64, written to a temporary
/// file, fsynced and renamed over the file, the folder fsynced.
void BareSave(const SaveDataBase::Map& data, const fs::path& file) {
    nlohmann::json keys = nlohmann::json::array();
    nlohmann::json values = nlohmann::json::array();
    for (const auto& [key, value] : data) {
        keys.push_back(key);
        values.push_back(value);
    }
    const std::string text = Base64(Cipher(nlohmann::json{{"keys", keys}, {"values", values}}.dump(), true));
    const std::string temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || ::fsync(fd) != 0) {
        std::abort();
    }
    ::close(fd);
    std::rename(temporary.c_str(), file.c_str());
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(folder);
    ::close(folder);
}

SaveDataBase::Map BareLoad(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string bytes(3 * text.size() / 4, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    bytes.resize(static_cast<std::size_t>(std::max(length, 0)) - (text.ends_with("==")  ? 2
                                                                  : text.ends_with("=") ? 1
                                                                                        : 0));
    const nlohmann::json json = nlohmann::json::parse(Cipher(bytes, false));
    SaveDataBase::Map data;
    const auto& keys = json["keys"];
    const auto& values = json["values"];
    for (std::size_t i = 0; i < keys.size(); ++i) {
        data[keys[i].get<std::string>()] = values[i].get<std::string>();
    }
    return data;
}

void Save_Game(benchmark::State& state) {
    SavedYard& saved = Saved();
    SaveData::UseFolder(saved.mFolder);
    for (const auto& [key, value] : saved.mData) {
        SaveData::SetString(key, value);
    }
    for (auto _ : state) {
        if (!SaveData::Save()) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(saved.mFolder / SaveDataBase::FileName()));
    state.counters["keys"] = static_cast<double>(saved.mData.size());
}

void Save_OnPause(benchmark::State& state) {
    BusyYard yard("pause");
    for (auto _ : state) {
        yard.Engine().Deliver({engine::InputEvent::Type::Pause, {}});
        yard.Engine().Deliver({engine::InputEvent::Type::Resume, {}});
    }
}

void Save_Bare(benchmark::State& state) {
    SavedYard& saved = Saved();
    const fs::path file = saved.mFolder / "bare.json";
    for (auto _ : state) {
        BareSave(saved.mData, file);
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
}

void Load_Game(benchmark::State& state) {
    SavedYard& saved = Saved();
    SaveData::UseFolder(saved.mFolder);
    for (const auto& [key, value] : saved.mData) {
        SaveData::SetString(key, value);
    }
    SaveData::Save();
    for (auto _ : state) {
        SaveData::UseFolder(saved.mFolder); // reads, decrypts and parses the file
        benchmark::DoNotOptimize(SaveData::GetString("mCoin"));
    }
}

void Load_Bare(benchmark::State& state) {
    SavedYard& saved = Saved();
    const fs::path file = saved.mFolder / "bare.json";
    BareSave(saved.mData, file);
    for (auto _ : state) {
        const auto data = BareLoad(file);
        benchmark::DoNotOptimize(data.size());
    }
}

// 4. Cold start -------------------------------------------------------------------------------

/// Microseconds from fork to the first line the child prints; the child then runs to its end.
double TimeToFirstLine(const std::vector<std::string>& arguments) {
    int out[2];
    if (::pipe(out) != 0) {
        return -1.0;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        // Scripted play never opens a window; the bare start is held to the same: SDL's video
        // with the dummy driver, also under a display.
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    double micros = -1.0;
    char c = 0;
    while (::read(out[0], &c, 1) == 1) {
        if (c == '\n' && micros < 0.0) {
            micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? micros : -1.0;
}

void MedianStart(benchmark::State& state, const std::vector<std::string>& arguments) {
    constexpr int cStarts = 21;
    for (auto _ : state) {
        std::vector<double> times;
        for (int i = 0; i < cStarts; ++i) {
            const double micros = TimeToFirstLine(arguments);
            if (micros < 0.0) {
                state.SkipWithError(("it did not start: " + arguments[0]).c_str());
                return;
            }
            times.push_back(micros);
        }
        std::nth_element(times.begin(), times.begin() + cStarts / 2, times.end());
        state.SetIterationTime(times[cStarts / 2] / 1e6);
        state.counters["median_ms"] = times[cStarts / 2] / 1000.0;
    }
}

void Start_Game(benchmark::State& state) {
    const fs::path folder = WorkFolder() / "start";
    WriteBusySave(folder);
    const fs::path script = WorkFolder() / "start.script";
    std::ofstream(script) << "frames 1\nstate\n";
    MedianStart(state, {RAILYARD_PROGRAM, "--data-dir", folder.string(), "--script", script.string(), "--seed", "1",
                        "--now", "2026-01-05T09:00:00"});
}

void Start_BareSdl(benchmark::State& state) { MedianStart(state, {RAILYARD_BARE_SDL_START}); }

// 5. Peak memory -----------------------------------------------------------------------------

/// Starts the programs whose peak memory is measured. Linux counts into a child's peak the
/// memory it inherited from its parent until it executes the program (the forked copy), so a
/// child of this process, grown by the benchmarks before, would show this process's size
/// instead of its own. The children are therefore forked by a helper that is itself forked at
/// start-up, while this process is still small, and that reports each child's peak back.
class MemoryLauncher {
public:
    /// Forks the helper; call before anything else runs.
    static void Start() {
        // Closed on exec, so that the measured programs and the other benchmarks' children do
        // not hold the helper's pipes.
        int requests[2] = {-1, -1};
        int replies[2] = {-1, -1};
        const pid_t helper = ::pipe2(requests, O_CLOEXEC) == 0 && ::pipe2(replies, O_CLOEXEC) == 0 ? ::fork() : -1;
        if (helper == 0) {
            ::close(requests[1]);
            ::close(replies[0]);
            Serve(requests[0], replies[1]);
            ::_exit(0);
        }
        ::close(requests[0]);
        ::close(replies[1]);
        if (helper > 0) {
            sRequests = requests[1];
            sReplies = replies[0];
        } else { // without the helper the memory cases report that they could not run
            ::close(requests[1]);
            ::close(replies[0]);
        }
    }
    /// Runs the program with its output discarded, to its end or, with `seconds` above 0, killed
    /// after that long; `dummyVideo` keeps SDL's video off a display. Its peak resident memory
    /// in kB, or -1 when it could not be run or did not end well.
    static long PeakKilobytes(const std::vector<std::string>& arguments, int seconds, bool dummyVideo) {
        if (sRequests < 0) {
            return -1;
        }
        std::string request;
        request += static_cast<char>(seconds);
        request += dummyVideo ? '1' : '0';
        for (const std::string& argument : arguments) {
            request += argument;
            request += '\0';
        }
        const auto size = static_cast<std::uint32_t>(request.size());
        long peak = -1;
        if (WriteAll(sRequests, &size, sizeof size) && WriteAll(sRequests, request.data(), request.size()) &&
            ReadAll(sReplies, &peak, sizeof peak)) {
            return peak;
        }
        return -1;
    }

private:
    static bool WriteAll(int fd, const void* data, std::size_t size) {
        const char* at = static_cast<const char*>(data);
        while (size > 0) {
            const ssize_t written = ::write(fd, at, size);
            if (written <= 0) {
                return false;
            }
            at += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    }
    static bool ReadAll(int fd, void* data, std::size_t size) {
        char* at = static_cast<char*>(data);
        while (size > 0) {
            const ssize_t got = ::read(fd, at, size);
            if (got <= 0) {
                return false;
            }
            at += got;
            size -= static_cast<std::size_t>(got);
        }
        return true;
    }
    /// The helper: one request at a time until this process closes the pipe.
    static void Serve(int requests, int replies) {
        std::uint32_t size = 0;
        while (ReadAll(requests, &size, sizeof size)) {
            std::string request(size, '\0');
            if (size < 2 || !ReadAll(requests, request.data(), size)) {
                return;
            }
            const int seconds = static_cast<unsigned char>(request[0]);
            const bool dummyVideo = request[1] == '1';
            std::vector<char*> argv;
            for (std::size_t at = 2; at < request.size(); at = request.find('\0', at) + 1) {
                argv.push_back(request.data() + at);
            }
            argv.push_back(nullptr);
            long peak = -1;
            const pid_t child = ::fork();
            if (child == 0) {
                const int null = ::open("/dev/null", O_WRONLY);
                ::dup2(null, STDOUT_FILENO);
                ::dup2(null, STDERR_FILENO);
                if (dummyVideo) {
                    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
                }
                ::execv(argv[0], argv.data());
                ::_exit(127);
            }
            if (child > 0) {
                if (seconds > 0) {
                    ::sleep(static_cast<unsigned>(seconds));
                    ::kill(child, SIGKILL);
                }
                int status = 0;
                rusage usage{};
                ::wait4(child, &status, 0, &usage);
                const bool ended = seconds > 0 ? WIFSIGNALED(status) : WIFEXITED(status) && WEXITSTATUS(status) == 0;
                peak = ended ? usage.ru_maxrss : -1;
            }
            if (!WriteAll(replies, &peak, sizeof peak)) {
                return;
            }
        }
    }

    static inline int sRequests = -1;
    static inline int sReplies = -1;
};

void ReportPeak(benchmark::State& state, long kilobytes) {
    if (kilobytes < 0) {
        state.SkipWithError("the game did not run to the end of the measurement");
        return;
    }
    state.counters["peak_MB"] = static_cast<double>(kilobytes) / 1024.0;
}

void Memory_Headless(benchmark::State& state) {
    const fs::path folder = WorkFolder() / "memory";
    WriteBusySave(folder);
    const fs::path script = WorkFolder() / "memory.script";
    {
        std::ofstream out(script);
        out << "frames 120\ndrag-slot 8 9\nframes 300\ndrag-slot 10 11\nframes 300\ndrag-slot 12 13\nframes 6000\n";
        out << "screenshot " << (WorkFolder() / "memory.png").string() << "\nstate\n";
    }
    for (auto _ : state) {
        ReportPeak(state,
                   MemoryLauncher::PeakKilobytes({RAILYARD_PROGRAM, "--data-dir", folder.string(), "--script",
                                                  script.string(), "--seed", "1", "--now", "2026-01-05T09:00:00"},
                                                 0, true));
    }
}

/// The real window on the busy save, killed after 5 s of play (the yard is up, boxes have
/// landed, trains run laps); `renderer` is the game's --renderer choice.
void WindowPeak(benchmark::State& state, const char* renderer) {
    if (!HasDisplay()) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    const fs::path folder = WorkFolder() / (std::string("memory-window-") + renderer);
    WriteBusySave(folder);
    for (auto _ : state) {
        ReportPeak(state, MemoryLauncher::PeakKilobytes({RAILYARD_PROGRAM, "--data-dir", folder.string(), "--scene",
                                                         "SampleScene", "--seed", "1", "--renderer", renderer},
                                                        5, false));
    }
}

void Memory_Window(benchmark::State& state) { WindowPeak(state, "accelerated"); }
void Memory_Window_Software(benchmark::State& state) { WindowPeak(state, "software"); }

// 6. Game time against the wall clock ---------------------------------------------------------

constexpr double cPaceSeconds = 3.0; ///< wall time measured at each display rate

/// The real game in a window on the busy save, drawing `state.range(0)` frames a second (as
/// `--fps` sets it; no vsync), for cPaceSeconds of wall time after its start-up: how many game
/// ticks (the frame counter) and how many drawn frames each wall second holds.
void Pace_Window(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    const int rate = static_cast<int>(state.range(0));
    const fs::path folder = WorkFolder() / ("pace-" + std::to_string(rate));
    fs::remove_all(folder);
    WriteBusySave(folder);
    engine::SdlPlatform::Options window;
    window.mTitle = "bench";
    window.mVsync = false;
    std::string error;
    const std::unique_ptr<engine::SdlPlatform> platform = engine::SdlPlatform::Create(window, error);
    if (!platform) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    engine::Engine::Options options;
    options.mDataFolder = folder;
    SaveData::UseFolder(folder);
    options.mResourceRoots = GameApp::ResourceRoots();
    options.mSeed = 7;
    options.mLanguage = "en";
    auto game = std::make_unique<engine::Engine>(*platform, std::move(options));
    game->SetFrameRateOverride(rate);
    GameApp::Register(*game);
    game->LoadScene(GameApp::cGameScene);
    for (int frame = 0; frame < 30; ++frame) {
        game->Step(); // the start-up, the yard built
    }
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        const std::int64_t firstTick = game->FrameCount();
        long frames = 0;
        double seconds = 0.0;
        while (seconds < cPaceSeconds) {
            game->Step();
            ++frames;
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        state.SetIterationTime(seconds);
        const double ticks = static_cast<double>(game->FrameCount() - firstTick);
        state.counters["ticks_per_second"] = ticks / seconds;
        state.counters["frames_per_second"] = static_cast<double>(frames) / seconds;
    }
    game.reset();
    SaveData::UseFolder({});
}

// The summary ------------------------------------------------------------------------------

/// Prints the console report as usual, then each benchmark's ratio to its baseline.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const std::string name = run.benchmark_name();
            // With --benchmark_repetitions the median stands for the benchmark, else its one run.
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    mMedians[run.run_name.str()] = run.GetAdjustedRealTime();
                }
                continue;
            }
            mTimes[name] = run.GetAdjustedRealTime(); // found again by its prefix, options follow it
            for (const auto& [counter, value] : run.counters) {
                if (counter == "peak_MB") {
                    mPeaks[name] = value;
                }
                if (counter == "screens_filled") {
                    mFills[name] = value;
                }
                if (counter == "ticks_per_second") {
                    mTicksPerSecond[name.substr(0, name.find("/iterations"))] = value;
                }
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %-28s %10s %s\n", "benchmark", "baseline", "ratio", "target");
        const struct {
            const char* game;
            const char* baseline;
            const char* target;
        } pairs[] = {
            {"Play/Game", "Play/PlainLoop", "(in instructions <= 5: tools/frame-cost.sh)"},
            {"Draw/Software/Game", "Draw/Software/PlainSdl", "<= 1.2"},
            {"Draw/Software/Game", "Draw/Software/Direct", "(the static layer kept as a picture)"},
            {"Draw/Window/Game", "Draw/Window/PlainSdl", "<= 1.2"},
            {"Save/Game", "Save/Bare", "<= 2"},
            {"Save/OnPause", "Save/Bare", "(what a pause writes)"},
            {"Load/Game", "Load/Bare", "<= 2"},
            {"Start/Game", "Start/BareSdl", "<= 1.5, and < 150 ms"},
        };
        for (const auto& pair : pairs) {
            const auto game = Find(pair.game);
            const auto baseline = Find(pair.baseline);
            if (game && baseline) {
                std::printf("%-28s %-28s %10.2f %s\n", pair.game, pair.baseline, *game / *baseline, pair.target);
            } else {
                std::printf("%-28s %-28s %10s %s\n", pair.game, pair.baseline, "skipped", pair.target);
            }
        }
        for (const auto& [name, screens] : mFills) {
            std::printf("%-28s %-28s %7.2f scr %s\n", name.c_str(), "pixels filled a frame", screens, "<= 1.3 screens");
        }
        for (const auto& [name, peak] : mPeaks) {
            std::printf("%-28s %-28s %8.1f MB %s\n", name.c_str(), "peak resident memory", peak, "< 80 MB in a window");
        }
        // The game is made for 60 ticks a second of wall time, whatever the display draws.
        for (const auto& [name, ticks] : mTicksPerSecond) {
            std::printf("%-28s %-28s %10.2f %s\n", name.c_str(), "60 ticks per wall second", ticks / 60.0, "1");
        }
    }

private:
    std::optional<double> Find(const std::string& prefix) const {
        for (const auto& [name, time] : mMedians) {
            if (name == prefix || name.starts_with(prefix + "/")) {
                return time;
            }
        }
        for (const auto& [name, time] : mTimes) {
            if (name == prefix || name.starts_with(prefix + "/")) {
                return time;
            }
        }
        return std::nullopt;
    }
    std::map<std::string, double> mTimes;
    std::map<std::string, double> mMedians;
    std::map<std::string, double> mPeaks;
    std::map<std::string, double> mFills; ///< screens' worth of pixels a drawn frame filled
    std::map<std::string, double> mTicksPerSecond;
};

} // namespace

BENCHMARK(Play_Game)->Name("Play/Game")->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Play_PlainLoop)->Name("Play/PlainLoop")->Unit(benchmark::kMillisecond);
BENCHMARK(Draw_Software_Game)->Name("Draw/Software/Game")->Unit(benchmark::kMillisecond);
BENCHMARK(Draw_Software_Direct)->Name("Draw/Software/Direct")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw_Software_Played, yard, "drag-slot 8 9")
    ->Name("Draw/Software/Played/yard")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw_Software_Played, boost,
                  "press SpeedUpOpen\nframes 2\npress SpeedUpVideo\nframes 2\nads watch\nframes 60")
    ->Name("Draw/Software/Played/boost")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw_Software_Played, shop, "press ShopOpen\nframes 30")
    ->Name("Draw/Software/Played/shop")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw_Software_Played, book, "press GuideOpen\nframes 30")
    ->Name("Draw/Software/Played/book")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Draw_Software_PlainSdl)->Name("Draw/Software/PlainSdl")->Unit(benchmark::kMillisecond);
BENCHMARK(Draw_Window_Game)->Name("Draw/Window/Game")->Unit(benchmark::kMillisecond);
BENCHMARK(Draw_Window_PlainSdl)->Name("Draw/Window/PlainSdl")->Unit(benchmark::kMillisecond);
BENCHMARK(Save_Game)->Name("Save/Game")->Unit(benchmark::kMillisecond);
BENCHMARK(Save_OnPause)->Name("Save/OnPause")->Unit(benchmark::kMillisecond);
BENCHMARK(Save_Bare)->Name("Save/Bare")->Unit(benchmark::kMillisecond);
BENCHMARK(Load_Game)->Name("Load/Game")->Unit(benchmark::kMillisecond);
BENCHMARK(Load_Bare)->Name("Load/Bare")->Unit(benchmark::kMillisecond);
BENCHMARK(Start_Game)->Name("Start/Game")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Start_BareSdl)->Name("Start/BareSdl")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Memory_Headless)->Name("Memory/Headless")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Memory_Window)->Name("Memory/Window")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Memory_Window_Software)->Name("Memory/WindowSoftware")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Pace_Window)
    ->Name("Pace/Window")
    ->Arg(15)
    ->Arg(30)
    ->Arg(60)
    ->Arg(144)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Start-up lines and refusals of the game under measurement would drown the report.
    engine::Log::SetSink([](engine::Log::eLevel, std::string_view) {});
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!HasDisplay()) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    MemoryLauncher::Start(); // while this process is small
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(WorkFolder(), ignored);
    return 0;
}
