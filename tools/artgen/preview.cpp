// artpreview: rasterises the generated SVGs with the same loader the game uses (SDL_image) so the art
// can be looked at as PNG.
//   artpreview OUTDIR sheet.png [prefix] [zoom]  contact sheet of every SVG whose path under OUTDIR starts with
//                                                prefix; thumbnails fit 200 px, times zoom (default 1)
//   artpreview --main OUTDIR shot.png [bg]  the main screen composed from the sprites at their layout positions,
//                                           with the heads-up band at the top
//   artpreview --mock OUTDIR shot.png [bg]  three screens side by side: the main screen with the idle hint,
//                                           the rank-up window and the new-train reveal over the veil
//   artpreview --icon FILE.svg SIZE out.png the SVG drawn at SIZE x SIZE pixels, its transparency kept (the
//                                           program's icons)
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int cScreenW = 1080; ///< reference screen, pixels
constexpr int cScreenH = 1920;
constexpr int cThumbMax = 200; ///< thumbnails are shrunk to fit this square, never enlarged
constexpr int cCellPad = 10;   ///< pixels around each thumbnail
constexpr int cMaxColumns = 10;
constexpr int cCheckerSize = 16; ///< pixels per checker square

struct Canvas {
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};

bool Fail(const std::string& what) {
    std::fprintf(stderr, "artpreview: %s: %s\n", what.c_str(), SDL_GetError());
    return false;
}

bool MakeCanvas(Canvas& canvas, int w, int h) {
    canvas.mSurface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (canvas.mSurface == nullptr) {
        return Fail("cannot create surface");
    }
    canvas.mRenderer = SDL_CreateSoftwareRenderer(canvas.mSurface);
    if (canvas.mRenderer == nullptr) {
        return Fail("cannot create renderer");
    }
    SDL_SetRenderDrawBlendMode(canvas.mRenderer, SDL_BLENDMODE_BLEND);
    return true;
}

void FreeCanvas(Canvas& canvas) {
    if (canvas.mRenderer != nullptr) {
        SDL_DestroyRenderer(canvas.mRenderer);
    }
    if (canvas.mSurface != nullptr) {
        SDL_FreeSurface(canvas.mSurface);
    }
}

/// Native size of an SVG as SDL_image rasterises it.
bool NativeSize(const fs::path& file, int& w, int& h) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (surface == nullptr) {
        return Fail("cannot load " + file.string());
    }
    w = surface->w;
    h = surface->h;
    SDL_FreeSurface(surface);
    return true;
}

SDL_Texture* LoadTexture(SDL_Renderer* renderer, const fs::path& file, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (rw == nullptr) {
        Fail("cannot open " + file.string());
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (surface == nullptr) {
        Fail("cannot rasterise " + file.string());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

bool Save(Canvas& canvas, const std::string& png) {
    SDL_RenderPresent(canvas.mRenderer);
    if (IMG_SavePNG(canvas.mSurface, png.c_str()) != 0) {
        return Fail("cannot write " + png);
    }
    return true;
}

bool ContactSheet(const fs::path& outDir, const std::string& png, const std::string& prefix, double zoom) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(outDir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") {
            continue;
        }
        const std::string rel = fs::relative(entry.path(), outDir).generic_string();
        if (rel.rfind(prefix, 0) == 0) {
            files.push_back(entry.path());
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "artpreview: no SVG under %s starts with '%s'\n", outDir.string().c_str(), prefix.c_str());
        return false;
    }
    std::sort(files.begin(), files.end());

    struct Thumb {
        fs::path mFile;
        int mW = 0;
        int mH = 0;
    };
    std::vector<Thumb> thumbs;
    int cellW = 0;
    int cellH = 0;
    for (const fs::path& file : files) {
        int w = 0;
        int h = 0;
        if (!NativeSize(file, w, h)) {
            return false;
        }
        const double scale = zoom * std::min(1.0, static_cast<double>(cThumbMax) / std::max(w, h));
        Thumb t{file, std::max(1, static_cast<int>(std::lround(w * scale))),
                std::max(1, static_cast<int>(std::lround(h * scale)))};
        cellW = std::max(cellW, t.mW + cCellPad);
        cellH = std::max(cellH, t.mH + cCellPad);
        thumbs.push_back(t);
    }
    const int columns = std::min<int>(cMaxColumns, static_cast<int>(thumbs.size()));
    const int rows = (static_cast<int>(thumbs.size()) + columns - 1) / columns;

    Canvas canvas;
    bool ok = MakeCanvas(canvas, columns * cellW, rows * cellH);
    if (ok) {
        for (int y = 0; y < rows * cellH; y += cCheckerSize) {
            for (int x = 0; x < columns * cellW; x += cCheckerSize) {
                const bool dark = ((x / cCheckerSize) + (y / cCheckerSize)) % 2 == 0;
                const Uint8 v = dark ? 0x78 : 0x8c;
                SDL_SetRenderDrawColor(canvas.mRenderer, v, v, v, 255);
                SDL_Rect r{x, y, cCheckerSize, cCheckerSize};
                SDL_RenderFillRect(canvas.mRenderer, &r);
            }
        }
        for (size_t i = 0; i < thumbs.size() && ok; ++i) {
            const Thumb& t = thumbs[i];
            SDL_Texture* texture = LoadTexture(canvas.mRenderer, t.mFile, t.mW, t.mH);
            if (texture == nullptr) {
                ok = false;
                break;
            }
            const int col = static_cast<int>(i) % columns;
            const int row = static_cast<int>(i) / columns;
            SDL_Rect dst{col * cellW + (cellW - t.mW) / 2, row * cellH + (cellH - t.mH) / 2, t.mW, t.mH};
            SDL_RenderCopy(canvas.mRenderer, texture, nullptr, &dst);
            SDL_DestroyTexture(texture);
        }
        ok = ok && Save(canvas, png);
    }
    FreeCanvas(canvas);
    return ok;
}

/// Draws an SVG at its native size centred on game coordinates (centre origin, y up), rotated clockwise
/// by degrees on screen.
bool Place(SDL_Renderer* renderer, const fs::path& file, double gameX, double gameY, double degrees = 0.0) {
    int w = 0;
    int h = 0;
    if (!NativeSize(file, w, h)) {
        return false;
    }
    SDL_Texture* texture = LoadTexture(renderer, file, w, h);
    if (texture == nullptr) {
        return false;
    }
    const double sx = cScreenW / 2.0 + gameX;
    const double sy = cScreenH / 2.0 - gameY;
    SDL_Rect dst{static_cast<int>(std::lround(sx - w / 2.0)), static_cast<int>(std::lround(sy - h / 2.0)), w, h};
    SDL_RenderCopyEx(renderer, texture, nullptr, &dst, degrees, nullptr, SDL_FLIP_NONE);
    SDL_DestroyTexture(texture);
    return true;
}

/// Draws an SVG rasterised at w x h, centred on game coordinates, at alpha 0..255. When cropW is below w
/// only the left cropW pixels are drawn, left-aligned as before: how the engine shows a gauge's fill.
bool PlaceSized(SDL_Renderer* renderer, const fs::path& file, double gameX, double gameY, int w, int h,
                Uint8 alpha = 255, int cropW = -1) {
    SDL_Texture* texture = LoadTexture(renderer, file, w, h);
    if (texture == nullptr) {
        return false;
    }
    SDL_SetTextureAlphaMod(texture, alpha);
    const int shownW = cropW >= 0 && cropW < w ? cropW : w;
    const double sx = cScreenW / 2.0 + gameX;
    const double sy = cScreenH / 2.0 - gameY;
    SDL_Rect src{0, 0, shownW, h};
    SDL_Rect dst{static_cast<int>(std::lround(sx - w / 2.0)), static_cast<int>(std::lround(sy - h / 2.0)), shownW, h};
    SDL_RenderCopy(renderer, texture, &src, &dst);
    SDL_DestroyTexture(texture);
    return true;
}

/// A gauge: its frame, then the fill cropped to fraction of its width.
bool PlaceGauge(SDL_Renderer* renderer, const fs::path& frame, const fs::path& fill, double gameX, double gameY,
                double fraction) {
    int w = 0;
    int h = 0;
    return NativeSize(frame, w, h) && Place(renderer, frame, gameX, gameY) &&
           PlaceSized(renderer, fill, gameX, gameY, w, h, 255, static_cast<int>(std::lround(w * fraction)));
}

/// A point on the track's centre line (rounded rectangle X -380..380, Y -700..560, corner radius 150) at
/// distance s from the middle of the bottom straight, running anticlockwise; heading in screen degrees.
void TrackPoint(double s, double& x, double& y, double& heading) {
    constexpr double cPi = 3.14159265358979323846;
    const double left = -380;
    const double right = 380;
    const double bottom = -700;
    const double top = 560;
    const double r = 150;
    const double straightX = right - left - 2 * r;
    const double straightY = top - bottom - 2 * r;
    const double arc = cPi * r / 2;
    const double perimeter = 2 * straightX + 2 * straightY + 4 * arc;
    s = std::fmod(std::fmod(s, perimeter) + perimeter, perimeter);
    struct Segment {
        double mLength;
        bool mArc;
        double mAx, mAy, mBx, mBy; // straight: start and end points; arc: centre, then start angle (radians, y up)
    };
    const Segment segments[] = {
        {straightX / 2, false, 0, bottom, right - r, bottom},  {arc, true, right - r, bottom + r, -cPi / 2, 0},
        {straightY, false, right, bottom + r, right, top - r}, {arc, true, right - r, top - r, 0, 0},
        {straightX, false, right - r, top, left + r, top},     {arc, true, left + r, top - r, cPi / 2, 0},
        {straightY, false, left, top - r, left, bottom + r},   {arc, true, left + r, bottom + r, cPi, 0},
        {straightX / 2, false, left + r, bottom, 0, bottom},
    };
    for (const Segment& seg : segments) {
        if (s <= seg.mLength) {
            if (seg.mArc) {
                const double a = seg.mBx + s / r;
                x = seg.mAx + r * std::cos(a);
                y = seg.mAy + r * std::sin(a);
                // Anticlockwise travel: the direction is the angle plus 90 degrees (y up).
                heading = -(a * 180.0 / cPi + 90.0);
            } else {
                const double t = s / seg.mLength;
                x = seg.mAx + (seg.mBx - seg.mAx) * t;
                y = seg.mAy + (seg.mBy - seg.mAy) * t;
                heading = -std::atan2(seg.mBy - seg.mAy, seg.mBx - seg.mAx) * 180.0 / cPi;
            }
            return;
        }
        s -= seg.mLength;
    }
}

/// The yard: background, track, slots with their trains and plates, and trains running round the loop.
bool DrawYard(SDL_Renderer* r, const fs::path& sprites, const std::string& background) {
    bool ok = Place(r, sprites / "background" / (background + ".svg"), 0, 0);
    ok = ok && Place(r, sprites / "track.svg", 0, 0);
    // Slot i sits on a 3 x 3 grid; its marker is 50 units below the train's centre.
    const char* slotTrains[9] = {"train01", "train03", "train05", "train08", "train12",
                                 "train16", "train18", "train22", "train25"};
    const bool rare[9] = {false, false, false, false, true, false, false, false, false};
    for (int i = 0; i < 9 && ok; ++i) {
        const double hx = -235 + 235 * (i % 3);
        const double hy = 345 - 215 * (i / 3);
        ok = Place(r, sprites / "zabuton.svg", hx, hy - 50);
    }
    for (int row = 0; row < 3 && ok; ++row) {
        ok = Place(r, sprites / (row == 0 ? "icon_arrow_on.svg" : "icon_arrow_off.svg"), -442.5, 345 - 215 * row);
    }
    ok = ok && Place(r, sprites / "start_area.svg", 0, -700);
    ok = ok && Place(r, sprites / "trash.svg", 420, -850);
    for (int i = 0; i < 9 && ok; ++i) {
        const double hx = -235 + 235 * (i % 3);
        const double hy = 345 - 215 * (i / 3);
        const std::string name = std::string(slotTrains[i]) + (rare[i] ? "1r.svg" : "1.svg");
        ok = Place(r, sprites / "train" / name, hx, hy);
        ok = ok && Place(r, sprites / "ui" / "label_plate.svg", hx, hy - 105);
    }
    // Running trains spread around the loop, one on each kind of stretch.
    const char* runners[4] = {"train06", "train14", "train26", "train09"};
    const double distances[4] = {300, 1050, 1900, 2900};
    for (int i = 0; i < 4 && ok; ++i) {
        double x = 0;
        double y = 0;
        double heading = 0;
        TrackPoint(distances[i], x, y, heading);
        ok = Place(r, sprites / "train" / (std::string(runners[i]) + (i == 2 ? "2r.svg" : "2.svg")), x, y, heading);
    }
    return ok;
}

/// The heads-up band over the sky: rank badge and experience gauge at the left, coins and income in the
/// middle, medals at the right, and the income boost badge under the medals.
bool DrawHud(SDL_Renderer* r, const fs::path& sprites) {
    const fs::path hud = sprites / "hud";
    bool ok = PlaceGauge(r, hud / "gauge_frame.svg", hud / "gauge_fill.svg", -355, 768, 0.62);
    ok = ok && Place(r, hud / "rank_badge.svg", -440, 870);
    ok = ok && Place(r, hud / "coin_plate.svg", 0, 880);
    ok = ok && Place(r, hud / "income_plate.svg", 0, 800);
    ok = ok && Place(r, hud / "medal_plate.svg", 380, 880);
    ok = ok && Place(r, hud / "buff_badge.svg", 400, 796);
    return ok;
}

bool DrawVeil(SDL_Renderer* r, const fs::path& sprites) {
    return PlaceSized(r, sprites / "ui" / "veil.svg", 0, 0, cScreenW, cScreenH, 165);
}

/// The rank-up window: the panel (its body sits 36 px below the sprite's centre, under the crest), the three
/// reward icons in a row and the green button.
bool DrawRankUp(SDL_Renderer* r, const fs::path& sprites) {
    const fs::path window = sprites / "window";
    bool ok = Place(r, window / "rankup_panel.svg", 0, 150);
    const char* icons[3] = {"icon_run.svg", "icon_have.svg", "icon_coins.svg"};
    for (int i = 0; i < 3 && ok; ++i) {
        ok = Place(r, window / icons[i], -250 + 250 * i, 120);
    }
    ok = ok && Place(r, sprites / "ui" / "button_green.svg", 0, -160);
    return ok;
}

/// The new-train reveal: the card, the rays and the train (at twice its size) on its stage, and the
/// speed and income gauges in the lower well.
bool DrawReveal(SDL_Renderer* r, const fs::path& sprites) {
    const fs::path window = sprites / "window";
    bool ok = Place(r, window / "newtrain_panel.svg", 0, 0);
    ok = ok && PlaceSized(r, window / "newtrain_rays.svg", 0, 170, 760, 760);
    ok = ok && PlaceSized(r, sprites / "train" / "train161.svg", 0, 190, 400, 280);
    ok = ok && PlaceGauge(r, window / "gauge_frame.svg", window / "gauge_fill_speed.svg", 80, -300, 0.7);
    ok = ok && PlaceGauge(r, window / "gauge_frame.svg", window / "gauge_fill_income.svg", 80, -400, 0.45);
    ok = ok && Place(r, sprites / "ui" / "button_share.svg", 0, -690);
    ok = ok && Place(r, sprites / "ui" / "button_close.svg", 420, 540);
    return ok;
}

bool MainScreen(const fs::path& outDir, const std::string& png, const std::string& background) {
    const fs::path sprites = outDir / "sprites";
    Canvas canvas;
    bool ok = MakeCanvas(canvas, cScreenW, cScreenH);
    ok = ok && DrawYard(canvas.mRenderer, sprites, background) && DrawHud(canvas.mRenderer, sprites);
    ok = ok && Save(canvas, png);
    FreeCanvas(canvas);
    return ok;
}

/// Three screens side by side: the main screen with the idle hint hand on a train, the rank-up window and
/// the new-train reveal.
bool Mock(const fs::path& outDir, const std::string& png, const std::string& background) {
    const fs::path sprites = outDir / "sprites";
    Canvas wide;
    bool ok = MakeCanvas(wide, cScreenW * 3, cScreenH);
    for (int screen = 0; screen < 3 && ok; ++screen) {
        Canvas canvas;
        ok = MakeCanvas(canvas, cScreenW, cScreenH);
        SDL_Renderer* r = canvas.mRenderer;
        ok = ok && DrawYard(r, sprites, background) && DrawHud(r, sprites);
        if (screen == 0) {
            // The hand's fingertip is 60, 70 px up-left of its centre; here it touches the middle slot's train.
            ok = ok && Place(r, sprites / "icon_hand.svg", 20 + 60, 120 - 70);
        } else {
            ok = ok && DrawVeil(r, sprites) && (screen == 1 ? DrawRankUp(r, sprites) : DrawReveal(r, sprites));
        }
        if (ok) {
            SDL_RenderPresent(r);
            SDL_Rect dst{screen * cScreenW, 0, cScreenW, cScreenH};
            SDL_SetSurfaceBlendMode(canvas.mSurface, SDL_BLENDMODE_NONE);
            ok = SDL_BlitSurface(canvas.mSurface, nullptr, wide.mSurface, &dst) == 0 || Fail("cannot compose");
        }
        FreeCanvas(canvas);
    }
    ok = ok && Save(wide, png);
    FreeCanvas(wide);
    return ok;
}

/// One SVG rasterised at size x size into a PNG with its alpha channel, as a desktop icon.
bool Icon(const fs::path& svg, int size, const std::string& png) {
    SDL_RWops* rw = SDL_RWFromFile(svg.string().c_str(), "rb");
    if (rw == nullptr) {
        return Fail("cannot open " + svg.string());
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, size, size);
    SDL_RWclose(rw);
    if (surface == nullptr) {
        return Fail("cannot rasterise " + svg.string());
    }
    const bool square = surface->w == size && surface->h == size;
    const bool written = square && IMG_SavePNG(surface, png.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!square) {
        std::fprintf(stderr, "artpreview: %s is not square\n", svg.string().c_str());
        return false;
    }
    return written || Fail("cannot write " + png);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: artpreview OUTDIR sheet.png [prefix] [zoom]\n"
                             "       artpreview --main OUTDIR shot.png [bg01]\n"
                             "       artpreview --mock OUTDIR shot.png [bg01]\n"
                             "       artpreview --icon FILE.svg SIZE out.png\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "artpreview: SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    bool ok = false;
    const std::string first = argv[1];
    if (first == "--icon") {
        const int size = argc == 5 ? std::atoi(argv[3]) : 0;
        if (size < 1 || size > 4096) {
            std::fprintf(stderr, "artpreview: --icon needs FILE.svg, a size of 1 to 4096 pixels and out.png\n");
        } else {
            ok = Icon(argv[2], size, argv[4]);
        }
    } else if (first == "--main" || first == "--mock") {
        if (argc < 4) {
            std::fprintf(stderr, "artpreview: %s needs OUTDIR and shot.png\n", first.c_str());
        } else if (first == "--main") {
            ok = MainScreen(argv[2], argv[3], argc > 4 ? argv[4] : "bg01");
        } else {
            ok = Mock(argv[2], argv[3], argc > 4 ? argv[4] : "bg01");
        }
    } else {
        const double zoom = argc > 4 ? std::atof(argv[4]) : 1.0;
        ok = ContactSheet(first, argv[2], argc > 3 ? argv[3] : "", zoom > 0 ? zoom : 1.0);
    }
    IMG_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
