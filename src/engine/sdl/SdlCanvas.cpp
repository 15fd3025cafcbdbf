#include "engine/sdl/SdlCanvas.h"

#include "engine/Log.h"
#include "engine/TextBreaks.h"
#include "engine/Utf8.h"

#include "engine/sdl/LazyLibraries.h"

#include <unicode/uchar.h>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace engine {

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using RwPtr = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

constexpr int cMinSvgRaster = 16;       // px: smaller quads still get a readable raster
constexpr int cMaxSvgRaster = 2048;     // px: the largest texture every renderer accepts
constexpr float cSvgRasterStep = 1.25f; // ratio between neighbouring raster sizes

constexpr std::size_t cMiB = 1024 * 1024;
constexpr std::size_t cImageCacheEntries = 512;
constexpr std::size_t cImageCacheBytes = 256 * cMiB;
constexpr std::size_t cTextCacheEntries = 512;
constexpr std::size_t cTextCacheBytes = 64 * cMiB;
constexpr int cJoinFrames = 10;     // frames a static item stays the same and clear before a kept picture takes it in
constexpr int cMaxJoinFrames = 960; // the longest wait, for an item that had to leave the picture many times
constexpr double cWorthRedrawing = 0.1;        // screens a kept picture must gain to be made again
constexpr double cBaseWorth = 1.5;             // screens the items of a base picture must fill to be kept
constexpr double cLargeItem = 0.25;            // screens an item must fill to end a base picture
constexpr std::size_t cMaxExactRasters = 4096; // SVG sizes remembered as steady; forgotten all at once beyond
constexpr std::size_t cFontCacheEntries = 24;  // per (pixel size, bold, outline); a text needs two at once

constexpr float cOutlineFraction = 0.08f; // outline thickness per pixel of font size

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(Clamp01(channel) * 255.0f)); }

SDL_Color ToSdl(const Color& color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)}; }

SDL_BlendMode ToSdl(BlendMode blend) { return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

/// Reference units (origin at the centre, y up) to target logical pixels (origin top left, y down).
SDL_FPoint ToTarget(Vec2 point) { return {cReferenceWidth * 0.5f + point.x, cReferenceHeight * 0.5f - point.y}; }

/// A screen rectangle in reference units as whole target logical pixels, edges rounded.
SDL_Rect ToTargetPixels(const Rect& rect) {
    const SDL_FPoint topLeft = ToTarget({rect.Left(), rect.Top()});
    const SDL_FPoint bottomRight = ToTarget({rect.Right(), rect.Bottom()});
    auto pixel = [](float value) {
        return std::isfinite(value) ? static_cast<int>(std::lround(std::clamp(value, -1e6f, 1e6f))) : 0;
    };
    const int left = pixel(topLeft.x);
    const int top = pixel(topLeft.y);
    return {left, top, pixel(bottomRight.x) - left, pixel(bottomRight.y) - top};
}

/// The part of the polygon (target pixels) inside `box`, by clipping it against each edge in
/// turn (Sutherland-Hodgman); its area by the shoelace formula. Quads and triangles only: four
/// corners at most, so eight after clipping.
double AreaWithin(const SDL_FPoint* corners, std::size_t count, const SDL_FRect& box) {
    constexpr std::size_t cMaxPoints = 12;
    std::array<SDL_FPoint, cMaxPoints> points{};
    std::array<SDL_FPoint, cMaxPoints> clipped{};
    count = std::min<std::size_t>(count, 4);
    std::copy(corners, corners + count, points.begin());
    // Each edge as: which coordinate, the bound, and whether points must lie below it.
    const struct {
        bool mX;
        float mBound;
        bool mBelow;
    } edges[] = {
        {true, box.x, false}, {true, box.x + box.w, true}, {false, box.y, false}, {false, box.y + box.h, true}};
    for (const auto& edge : edges) {
        std::size_t kept = 0;
        auto inside = [&](const SDL_FPoint& p) {
            const float value = edge.mX ? p.x : p.y;
            return edge.mBelow ? value <= edge.mBound : value >= edge.mBound;
        };
        for (std::size_t i = 0; i < count; ++i) {
            const SDL_FPoint& from = points[i];
            const SDL_FPoint& to = points[(i + 1) % count];
            const bool fromIn = inside(from);
            const bool toIn = inside(to);
            if (fromIn) {
                clipped[kept++] = from;
            }
            if (fromIn != toIn) {
                const float a = edge.mX ? from.x : from.y;
                const float b = edge.mX ? to.x : to.y;
                const float t = (edge.mBound - a) / (b - a);
                clipped[kept++] = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            }
        }
        count = kept;
        points = clipped;
        if (count < 3) {
            return 0.0;
        }
    }
    double twice = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const SDL_FPoint& a = points[i];
        const SDL_FPoint& b = points[(i + 1) % count];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(twice) * 0.5;
}

/// The corners of `rect` turned by `degrees` clockwise (SDL's sense, y down) about `pivot`.
std::array<SDL_FPoint, 4> Corners(const SDL_FRect& rect, double degrees, SDL_FPoint pivot) {
    std::array<SDL_FPoint, 4> corners{SDL_FPoint{rect.x, rect.y}, SDL_FPoint{rect.x + rect.w, rect.y},
                                      SDL_FPoint{rect.x + rect.w, rect.y + rect.h},
                                      SDL_FPoint{rect.x, rect.y + rect.h}};
    if (degrees != 0.0) {
        const double radians = degrees * 3.14159265358979323846 / 180.0;
        const double c = std::cos(radians);
        const double sn = std::sin(radians);
        for (SDL_FPoint& p : corners) {
            const double dx = p.x - pivot.x;
            const double dy = p.y - pivot.y;
            p = {static_cast<float>(pivot.x + dx * c - dy * sn), static_cast<float>(pivot.y + dx * sn + dy * c)};
        }
    }
    return corners;
}

bool IsSvg(const std::string& file) {
    if (file.size() < 4) {
        return false;
    }
    std::string extension = file.substr(file.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svg";
}

/// Whether every pixel of the surface is opaque: no alpha channel and no colour key, or an
/// alpha channel at its full value throughout. A palette is not looked into (not opaque).
/// Where the surface's texels that are not fully transparent lie: runs of square tiles along each
/// row of tiles. Empty when every tile has one, or when the surface keeps no alpha this can read.
std::vector<SDL_Rect> ShownTiles(const SDL_Surface& surface) {
    constexpr int cTile = 32; // texels
    const SDL_PixelFormat& format = *surface.format;
    if (format.palette != nullptr || format.Amask == 0 || format.BytesPerPixel != 4 ||
        SDL_HasColorKey(const_cast<SDL_Surface*>(&surface))) {
        return {};
    }
    std::vector<SDL_Rect> runs;
    bool allShown = true;
    for (int top = 0; top < surface.h; top += cTile) {
        const int bottom = std::min(top + cTile, surface.h);
        for (int left = 0; left < surface.w; left += cTile) {
            const int right = std::min(left + cTile, surface.w);
            bool shown = false;
            for (int row = top; row < bottom && !shown; ++row) {
                const auto* pixels = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(surface.pixels) + row * surface.pitch);
                for (int column = left; column < right; ++column) {
                    if ((pixels[column] & format.Amask) != 0) {
                        shown = true;
                        break;
                    }
                }
            }
            if (!shown) {
                allShown = false;
            } else if (!runs.empty() && runs.back().y == top && runs.back().x + runs.back().w == left) {
                runs.back().w = right - runs.back().x;
            } else {
                runs.push_back({left, top, right - left, bottom - top});
            }
        }
    }
    if (allShown) {
        return {};
    }
    if (runs.empty()) {
        runs.push_back({0, 0, 0, 0}); // nothing of it shows
    }
    return runs;
}

bool IsOpaque(const SDL_Surface& surface) {
    const SDL_PixelFormat& format = *surface.format;
    if (format.palette != nullptr || SDL_HasColorKey(const_cast<SDL_Surface*>(&surface))) {
        return false;
    }
    if (format.Amask == 0) {
        return true;
    }
    if (format.BytesPerPixel != 4) {
        return false;
    }
    for (int row = 0; row < surface.h; ++row) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                                    row * surface.pitch);
        for (int column = 0; column < surface.w; ++column) {
            if ((pixels[column] & format.Amask) != format.Amask) {
                return false;
            }
        }
    }
    return true;
}

std::size_t TextureBytes(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
}

SurfacePtr ToArgb(SDL_Surface* surface) {
    SurfacePtr owned(surface, &SDL_FreeSurface);
    if (owned && owned->format->format != SDL_PIXELFORMAT_ARGB8888) {
        owned.reset(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    return owned;
}

/// Composites `source` over `target` at (x, y) with straight alpha, scaling the source's alpha by
/// `opacity` (0..255). SDL's own blit treats a transparent target as black and would leave dark
/// fringes around the glyphs; both surfaces are ARGB8888.
void BlendOver(const SDL_Surface& source, SDL_Surface& target, int x, int y, unsigned opacity) {
    for (int row = 0; row < source.h; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= target.h) {
            continue;
        }
        const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(source.pixels) +
                                                                  row * source.pitch);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) + ty * target.pitch);
        for (int column = 0; column < source.w; ++column) {
            const int tx = x + column;
            if (tx < 0 || tx >= target.w) {
                continue;
            }
            const std::uint32_t s = from[column];
            const unsigned sa = ((s >> 24) * opacity + 127) / 255;
            if (sa == 0) {
                continue;
            }
            const std::uint32_t d = to[tx];
            const unsigned da = d >> 24;
            const unsigned keep = da * (255 - sa) / 255; // share of the target that shows through
            const unsigned outA = sa + keep;
            std::uint32_t out = outA << 24;
            for (int shift = 0; shift <= 16; shift += 8) {
                const unsigned sc = (s >> shift) & 0xff;
                const unsigned dc = (d >> shift) & 0xff;
                out |= ((sc * sa + dc * keep + outA / 2) / outA) << shift;
            }
            to[tx] = out;
        }
    }
}

/// The size a bitmap face is asked for; SDL_ttf picks the face's nearest own size (colour
/// emoji come in one, 109 pixels to the em).
constexpr int cBitmapOpenSize = 109;
/// Above this outline thickness (texels) a bitmap's outline is grown as a square instead of a
/// disc: the disc costs the square of the thickness per texel.
constexpr int cMaxDiscOutline = 8;

SurfacePtr NewArgb(int width, int height) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888),
                       &SDL_FreeSurface);
    if (surface) {
        SDL_FillRect(surface.get(), nullptr, 0);
    }
    return surface;
}

const std::uint32_t* RowOf(const SDL_Surface& surface, int row) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                  row * surface.pitch);
}

std::uint32_t* RowOf(SDL_Surface& surface, int row) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface.pixels) + row * surface.pitch);
}

/// An ARGB8888 surface scaled to width x height: shrunk by averaging every source texel a target
/// texel covers (weighted by alpha, so transparent texels lend no colour), grown bilinearly.
SurfacePtr Resampled(const SDL_Surface& source, int width, int height) {
    SurfacePtr target = NewArgb(width, height);
    if (!target) {
        return target;
    }
    if (width >= source.w || height >= source.h) {
        SDL_Surface* from = const_cast<SDL_Surface*>(&source); // SDL's signature; it only reads
        SDL_SoftStretchLinear(from, nullptr, target.get(), nullptr);
        return target;
    }
    const double stepX = static_cast<double>(source.w) / width;
    const double stepY = static_cast<double>(source.h) / height;
    for (int y = 0; y < height; ++y) {
        const double top = y * stepY;
        const double bottom = top + stepY;
        std::uint32_t* out = RowOf(*target, y);
        for (int x = 0; x < width; ++x) {
            const double left = x * stepX;
            const double right = left + stepX;
            double sums[4] = {}; // alpha, then red, green and blue weighted by alpha
            for (int sy = static_cast<int>(top); sy < source.h && sy < bottom; ++sy) {
                const double wy = std::min<double>(sy + 1, bottom) - std::max<double>(sy, top);
                const std::uint32_t* in = RowOf(source, sy);
                for (int sx = static_cast<int>(left); sx < source.w && sx < right; ++sx) {
                    const double w = wy * (std::min<double>(sx + 1, right) - std::max<double>(sx, left));
                    const std::uint32_t p = in[sx];
                    const double a = w * static_cast<double>(p >> 24);
                    sums[0] += a;
                    sums[1] += a * static_cast<double>((p >> 16) & 0xff);
                    sums[2] += a * static_cast<double>((p >> 8) & 0xff);
                    sums[3] += a * static_cast<double>(p & 0xff);
                }
            }
            if (sums[0] <= 0.0) {
                out[x] = 0;
                continue;
            }
            auto channel = [](double value) {
                return static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L));
            };
            out[x] = channel(sums[0] / (stepX * stepY)) << 24 | channel(sums[1] / sums[0]) << 16 |
                     channel(sums[2] / sums[0]) << 8 | channel(sums[3] / sums[0]);
        }
    }
    return target;
}

/// An outline for glyphs that have none of their own (a colour bitmap's): the glyphs' alpha grown
/// by `radius` texels, in one colour, on a surface larger by the radius on every side, as
/// SDL_ttf's stroked outlines are.
SurfacePtr Dilated(const SDL_Surface& fill, int radius, SDL_Color color) {
    SurfacePtr target = NewArgb(fill.w + 2 * radius, fill.h + 2 * radius);
    if (!target) {
        return target;
    }
    const std::uint32_t rgb = static_cast<std::uint32_t>(color.r) << 16 | static_cast<std::uint32_t>(color.g) << 8 |
                              static_cast<std::uint32_t>(color.b);
    const bool disc = radius <= cMaxDiscOutline;
    for (int y = 0; y < target->h; ++y) {
        std::uint32_t* out = RowOf(*target, y);
        for (int x = 0; x < target->w; ++x) {
            std::uint32_t alpha = 0;
            for (int dy = -radius; dy <= radius && alpha < 255; ++dy) {
                const int sy = y - radius + dy;
                if (sy < 0 || sy >= fill.h) {
                    continue;
                }
                const int reach =
                    disc ? static_cast<int>(std::sqrt(static_cast<double>(radius * radius - dy * dy))) : radius;
                const std::uint32_t* in = RowOf(fill, sy);
                for (int sx = std::max(0, x - radius - reach); sx <= std::min(fill.w - 1, x - radius + reach); ++sx) {
                    alpha = std::max(alpha, in[sx] >> 24);
                }
            }
            out[x] = alpha << 24 | rgb;
        }
    }
    return target;
}

} // namespace

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else if (c != '\r') {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// Fonts ---------------------------------------------------------------------------------------

FontBook::FontBook() : mFonts(cFontCacheEntries, cFontCacheEntries) {}

FontBook::~FontBook() = default;

int FontBook::PixelSize(float fontSize, float pixelsPerUnit) {
    const float pixels = fontSize * pixelsPerUnit;
    if (!(pixels >= 1.0f)) { // NaN too
        return 1;
    }
    return std::min(static_cast<int>(std::lround(std::min(pixels, static_cast<float>(cMaxPixels)))), cMaxPixels);
}

int FontBook::OutlineFor(int pixelSize) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelSize) * cOutlineFraction)));
}

void FontBook::ReportOnce(const std::string& subject, const std::string& line) {
    if (mReported.insert(subject).second) {
        Log::Error(line);
    }
}

const std::vector<FontLocator::Fallback>& FontBook::Chain() {
    if (!mChain) {
        FontLocator::Faces faces = FontLocator::Find("ja");
        mChain.emplace();
        if (faces.mRegular.Found()) {
            mChain->push_back({faces.mRegular, faces.mBold, false, false});
            for (FontLocator::Fallback& fallback : faces.mFallbacks) {
                mChain->push_back(std::move(fallback));
            }
        }
    }
    return *mChain;
}

TTF_Font* FontBook::Font(int pixelSize, bool bold, int outline, std::size_t faceIndex) {
    if (!mTtf) {
        mTtf.emplace();
    }
    if (!mTtf->IsReady()) {
        ReportOnce("\nttf", std::string("text not drawn: SDL_ttf did not start: ") + TTF_GetError());
        return nullptr;
    }
    const std::vector<FontLocator::Fallback>& chain = Chain();
    if (chain.empty()) {
        ReportOnce("\nfont", "text not drawn: fontconfig knows no scalable font that covers Japanese");
        return nullptr;
    }
    if (faceIndex >= chain.size()) {
        return nullptr;
    }
    const FontLocator::Fallback& entry = chain[faceIndex];
    // A bitmap face has glyphs of its own sizes only (SDL_ttf picks the nearest): one font
    // object serves every pixel size, scaled when drawn, and it has no outline of its own.
    if (entry.mBitmap) {
        pixelSize = cBitmapOpenSize;
        bold = false;
        outline = 0;
    }
    const std::string key =
        std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(outline) + "f" + std::to_string(faceIndex);
    if (FontPtr* cached = mFonts.Find(key)) {
        return cached->get();
    }
    const bool realBold = bold && entry.mBold.Found();
    const FontLocator::Face& face = realBold ? entry.mBold : entry.mRegular;
    // At SDL_ttf's 72 dpi a point is a pixel, so the point size is the pixel size.
    SDL_RWops* stream = OpenFile(face.mFile);
    FontPtr font(stream != nullptr ? TTF_OpenFontIndexRW(stream, 1, pixelSize, face.mIndex) : nullptr, &TTF_CloseFont);
    if (!font) {
        ReportOnce(face.mFile, "text not drawn: cannot open font " + face.mFile + ": " + TTF_GetError());
        return nullptr;
    }
    // Style and outline stay fixed per font object: changing them would empty its glyph cache.
    // The outline is SDL_ttf's own stroked glyph outline, drawn under the fill by the canvas.
    TTF_SetFontStyle(font.get(), bold && !realBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontOutline(font.get(), outline);
    return mFonts.Insert(key, std::move(font), 1).get();
}

FontBook::MappedFile::~MappedFile() {
#ifndef __EMSCRIPTEN__
    if (mData != nullptr) {
        ::munmap(mData, mSize);
    }
#endif
}

SDL_RWops* FontBook::OpenFile(const std::string& file) {
#ifndef __EMSCRIPTEN__
    std::unique_ptr<MappedFile>& mapped = mFiles[file];
    if (!mapped) {
        mapped = std::make_unique<MappedFile>();
        const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (descriptor >= 0 && ::fstat(descriptor, &status) == 0 && status.st_size > 0) {
            void* data =
                ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
            if (data != MAP_FAILED) {
                mapped->mData = data;
                mapped->mSize = static_cast<std::size_t>(status.st_size);
            }
        }
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
    if (mapped->mData != nullptr && mapped->mSize <= static_cast<std::size_t>(INT_MAX)) {
        return SDL_RWFromConstMem(mapped->mData, static_cast<int>(mapped->mSize));
    }
#endif
    return SDL_RWFromFile(file.c_str(), "rb");
}

bool FontBook::Covers(std::size_t face, std::string_view text, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold, 0, face);
    if (font == nullptr) {
        return false;
    }
    for (std::size_t at = 0; at < text.size();) {
        const auto [code, length] = DecodeUtf8(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
        // Joiners and variation selectors have no glyph of their own: the face shapes them away.
        if (!u_hasBinaryProperty(static_cast<UChar32>(code), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) &&
            !TTF_GlyphIsProvided32(font, static_cast<Uint32>(code))) {
            return false;
        }
    }
    return true;
}

std::size_t FontBook::FaceFor(std::string_view cluster, int pixelSize, bool bold) {
    // An emoji shown as a picture by default, or asked for as one with the variation selector
    // U+FE0F (and not as text with U+FE0E), goes to a colour face first.
    bool pictureStyle = false;
    bool textStyle = false;
    for (std::size_t at = 0; at < cluster.size();) {
        const auto [code, length] = DecodeUtf8(cluster, at);
        if (length == 0) {
            break;
        }
        at += length;
        const auto c = static_cast<UChar32>(code);
        pictureStyle = pictureStyle || c == 0xFE0F || u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION) ||
                       u_hasBinaryProperty(c, UCHAR_EMOJI_MODIFIER) || u_hasBinaryProperty(c, UCHAR_REGIONAL_INDICATOR);
        textStyle = textStyle || c == 0xFE0E;
    }
    const std::vector<FontLocator::Fallback>& chain = Chain();
    if (pictureStyle && !textStyle) {
        for (std::size_t face = 0; face < chain.size(); ++face) {
            if (chain[face].mColor && Covers(face, cluster, pixelSize, bold)) {
                return face;
            }
        }
    }
    for (std::size_t face = 0; face < chain.size(); ++face) {
        if (Covers(face, cluster, pixelSize, bold)) {
            return face;
        }
    }
    return 0;
}

double FontBook::Scale(std::size_t face, int pixelSize, bool bold) {
    const std::vector<FontLocator::Fallback>& chain = Chain();
    if (face >= chain.size() || !chain[face].mBitmap) {
        return 1.0;
    }
    // A colour emoji is drawn one em tall: its bitmap's height is the face's line height.
    TTF_Font* font = Font(pixelSize, bold, 0, face);
    const int height = font != nullptr ? TTF_FontHeight(font) : 0;
    return height > 0 ? static_cast<double>(pixelSize) / static_cast<double>(height) : 1.0;
}

FontBook::Line FontBook::LayOut(const std::string& text, int pixelSize, bool bold) {
    Line line;
    if (text.empty() || Font(pixelSize, bold, 0) == nullptr) {
        return line;
    }
    // Most lines are set in the main face alone; only a line with a character it lacks (or an
    // emoji) is cut into characters.
    bool plain = Covers(0, text, pixelSize, bold);
    for (std::size_t at = 0; plain && at < text.size();) {
        const auto [code, length] = DecodeUtf8(text, at);
        at += std::max<std::size_t>(length, 1);
        const auto c = static_cast<UChar32>(code);
        plain = c != 0xFE0F && !u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION) &&
                !u_hasBinaryProperty(c, UCHAR_REGIONAL_INDICATOR);
    }
    if (plain) {
        line.mRuns.push_back({text, 0, 0});
    } else {
        const std::vector<std::size_t> bounds = TextBreaks::Graphemes(text);
        for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
            const std::string_view cluster = std::string_view(text).substr(bounds[i], bounds[i + 1] - bounds[i]);
            const std::size_t face = FaceFor(cluster, pixelSize, bold);
            if (line.mRuns.empty() || line.mRuns.back().mFace != face) {
                line.mRuns.push_back({std::string(cluster), face, 0});
            } else {
                line.mRuns.back().mText.append(cluster);
            }
        }
    }
    for (Run& run : line.mRuns) {
        int width = 0;
        int height = 0;
        TTF_Font* font = Font(pixelSize, bold, 0, run.mFace);
        if (font != nullptr && TTF_SizeUTF8(font, run.mText.c_str(), &width, &height) == 0) {
            run.mWidth = static_cast<int>(std::lround(width * Scale(run.mFace, pixelSize, bold)));
        }
        line.mWidth += run.mWidth;
    }
    return line;
}

int FontBook::RunTop(const Run& run, int pixelSize, bool bold) {
    TTF_Font* main = Font(pixelSize, bold, 0);
    TTF_Font* font = Font(pixelSize, bold, 0, run.mFace);
    if (main == nullptr || font == nullptr || run.mFace == 0) {
        return 0;
    }
    const double ascent = TTF_FontAscent(font) * Scale(run.mFace, pixelSize, bold);
    return TTF_FontAscent(main) - static_cast<int>(std::lround(ascent));
}

FontBook::SurfacePtr FontBook::Render(const Run& run, int pixelSize, bool bold, SDL_Color color, int outline,
                                      const SDL_Surface* fill) {
    SurfacePtr none(nullptr, &SDL_FreeSurface);
    if (run.mText.empty()) {
        return none;
    }
    const double scale = Scale(run.mFace, pixelSize, bold);
    if (scale != 1.0 && outline > 0) {
        // A bitmap has no outline to stroke: grown from the drawn glyphs instead.
        return fill != nullptr ? Dilated(*fill, outline, color) : std::move(none);
    }
    TTF_Font* font = Font(pixelSize, bold, outline, run.mFace);
    if (font == nullptr) {
        return none;
    }
    SurfacePtr drawn = ToArgb(TTF_RenderUTF8_Blended(font, run.mText.c_str(), color));
    if (!drawn || scale == 1.0) {
        return drawn;
    }
    const int width = std::max(1, static_cast<int>(std::lround(drawn->w * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(drawn->h * scale)));
    return Resampled(*drawn, width, height);
}

std::vector<char32_t> FontBook::Missing(const std::string& text, bool bold) {
    constexpr int cProbeSize = 32;
    std::vector<char32_t> missing;
    for (std::size_t at = 0; at < text.size();) {
        const auto [code, length] = DecodeUtf8(text, at);
        if (length == 0) {
            ++at;
            continue;
        }
        const std::string one(text.substr(at, length));
        at += length;
        bool found = false;
        for (std::size_t face = 0; face < Chain().size() && !found; ++face) {
            found = Covers(face, one, cProbeSize, bold);
        }
        if (!found && code != U'\n' && code != U'\r') {
            missing.push_back(code);
        }
    }
    return missing;
}

std::optional<FontBook::Block> FontBook::Measure(const std::vector<std::string>& lines, int pixelSize, bool bold,
                                                 bool outlined) {
    TTF_Font* font = Font(pixelSize, bold, 0);
    if (!font || lines.empty()) {
        return std::nullopt;
    }
    Block block;
    for (const std::string& line : lines) {
        block.mWidth = std::max(block.mWidth, LayOut(line, pixelSize, bold).mWidth);
    }
    if (block.mWidth == 0) {
        return std::nullopt;
    }
    // The font's line box keeps room above and below the glyphs (M PLUS: 1.46 em); a box only
    // has to hold the glyphs.
    block.mEmHeight = static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(font) + pixelSize;
    block.mMargin = outlined ? OutlineFor(pixelSize) : 0;
    return block;
}

SdlTextMeasurer::SdlTextMeasurer() = default;

SdlTextMeasurer::~SdlTextMeasurer() = default;

std::optional<Vec2> SdlTextMeasurer::Measure(const DrawText& text) {
    const float size = text.fontSize * std::fabs(text.scale);
    if (text.text.empty() || !(size >= 1.0f)) {
        return std::nullopt;
    }
    if (!mFonts) {
        mFonts = std::make_unique<FontBook>();
    }
    // As the canvas draws it at the reference resolution: rasterised at a whole pixel size and
    // shown at the exact size asked for.
    const int pixelSize = FontBook::PixelSize(size, 1.0f);
    const std::optional<FontBook::Block> block =
        mFonts->Measure(SplitLines(text.text), pixelSize, text.bold, text.outline.a > 0.0f);
    if (!block) {
        return std::nullopt;
    }
    const float unitsPerTexel = size / static_cast<float>(pixelSize);
    return Vec2{static_cast<float>(block->mWidth + 2 * block->mMargin) * unitsPerTexel,
                static_cast<float>(block->mEmHeight + 2 * block->mMargin) * unitsPerTexel};
}

// Canvas --------------------------------------------------------------------------------------

int SdlCanvas::SvgRasterSize(float pixels) {
    float size = static_cast<float>(cMinSvgRaster);
    while (size < pixels && size < static_cast<float>(cMaxSvgRaster)) {
        size = std::ceil(size * cSvgRasterStep);
    }
    return std::min(static_cast<int>(size), cMaxSvgRaster);
}

int SdlCanvas::ExactSvgRasterSize(float pixels) {
    if (!(pixels > static_cast<float>(cMinSvgRaster))) {
        return cMinSvgRaster;
    }
    return pixels >= static_cast<float>(cMaxSvgRaster) ? cMaxSvgRaster : static_cast<int>(std::ceil(pixels));
}

SdlCanvas::SdlCanvas(SDL_Renderer& renderer)
    : mRenderer(renderer), mImages(cImageCacheEntries, cImageCacheBytes), mTexts(cTextCacheEntries, cTextCacheBytes) {
    SDL_AddEventWatch(&SdlCanvas::WatchEvents, this);
}

SdlCanvas::~SdlCanvas() { SDL_DelEventWatch(&SdlCanvas::WatchEvents, this); }

int SdlCanvas::WatchEvents(void* canvas, SDL_Event* event) {
    // Called on whichever thread posts the event: only flags are set here.
    auto* self = static_cast<SdlCanvas*>(canvas);
    if (event->type == SDL_RENDER_TARGETS_RESET) {
        self->mTargetsLost = true;
    } else if (event->type == SDL_RENDER_DEVICE_RESET) {
        self->mDeviceLost = true;
    }
    return 0;
}

void SdlCanvas::Draw(const RenderList& frame) {
    if (mTargetsLost.exchange(false)) {
        // The renderer dropped what was drawn into textures (a lost GPU context): the picture
        // is made again from the items.
        mLayer = {};
        mPrevious = {};
    }
    if (mDeviceLost.exchange(false)) {
        mLayer = {};
        mPrevious = {};
        mImages.Clear();
        mTexts.Clear();
    }
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(&mRenderer, &scaleX, &scaleY);
    mPixelsPerUnit = std::min(scaleX, scaleY) > 0.0f ? std::min(scaleX, scaleY) : 1.0f;
    mScaleX = scaleX > 0.0f ? scaleX : 1.0f;
    mScaleY = scaleY > 0.0f ? scaleY : 1.0f;
    mScreenBox = {0.0f, 0.0f, std::round(cReferenceWidth * mScaleX), std::round(cReferenceHeight * mScaleY)};
    mFill = {};
    mFill.mScreenPixels = static_cast<std::int64_t>(mScreenBox.w) * static_cast<std::int64_t>(mScreenBox.h);
    mFilled = 0.0;

    SDL_Rect viewport{};
    SDL_RenderGetViewport(&mRenderer, &viewport);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(&mRenderer, &outputWidth, &outputHeight);
    const bool letterboxed = std::lround(static_cast<float>(viewport.w) * scaleX) < outputWidth ||
                             std::lround(static_cast<float>(viewport.h) * scaleY) < outputHeight;

    const std::size_t count = frame.items.size();
    mReach.resize(count);
    mParts.resize(count);
    mRaster.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const DrawItem& item = frame.items[i];
        // Every item counts, in order, drawn or not: the raster an SVG gets depends on the
        // sizes it was shown at before, and must not depend on where or whether it is drawn.
        mRaster[i] = item.kind == DrawItem::Kind::Quad ? RasterFor(item.quad) : 0;
        mReach[i] = Reach(item, mRaster[i], mParts[i]);
    }
    // The items of the static layer that the picture holds; the rest is drawn over it directly.
    mDirect.assign(count, 1);
    const bool layered = mLayersOn && ShowLayer(frame) > 0;
    // What lies under an opaque item or off the screen is left out, the clear too.
    const bool backgroundShows = PlanHidden(frame, mDirect) && !layered;

    // Letterbox bars stay black; the background fills the reference screen only. Without bars
    // one clear does both, which saves the software renderer a full-screen pass (~1 ms).
    const SDL_Color background = ToSdl(frame.background);
    SDL_SetRenderDrawBlendMode(&mRenderer, SDL_BLENDMODE_NONE);
    mCountBox = mScreenBox;
    const SDL_FRect screen{0.0f, 0.0f, cReferenceWidth, cReferenceHeight};
    if (letterboxed) {
        SDL_SetRenderDrawColor(&mRenderer, 0, 0, 0, 255);
        SDL_RenderClear(&mRenderer);
        CountClear(outputWidth, outputHeight);
    }
    if (layered) {
        // Copied as it is, pixel for pixel: the picture is what drawing its items here would give.
        SDL_RenderCopyF(&mRenderer, mLayer.mTexture.get(), nullptr, &screen);
        CountRect(screen, 0.0, {});
    } else if (backgroundShows) {
        SDL_SetRenderDrawColor(&mRenderer, background.r, background.g, background.b, background.a);
        if (letterboxed) {
            SDL_RenderFillRectF(&mRenderer, &screen);
            CountRect(screen, 0.0, {});
        } else {
            SDL_RenderClear(&mRenderer);
            CountClear(outputWidth, outputHeight);
        }
    }
    DrawItems(frame, mDirect);
    mFill.mPixels = std::llround(mFilled);
}

void SdlCanvas::DrawItems(const RenderList& frame, const std::vector<char>& pass) {
    // Clipped items (the rows of a scroll view) share the clip rectangle of their viewport; it
    // is set only when it changes.
    std::optional<SDL_Rect> clip;
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
        if (pass[i] == 0) {
            continue;
        }
        const DrawItem& item = frame.items[i];
        if (mHidden[i] != 0) {
            continue; // nothing of it would show
        }
        if (item.clip) {
            const SDL_Rect rect = ToTargetPixels(*item.clip);
            if (rect.w <= 0 || rect.h <= 0) {
                continue;
            }
            if (!clip || !SDL_RectEquals(&*clip, &rect)) {
                SDL_RenderSetClipRect(&mRenderer, &rect);
                clip = rect;
            }
            mCountBox = Within(mScreenBox, rect);
        } else {
            if (clip) {
                SDL_RenderSetClipRect(&mRenderer, nullptr);
                clip.reset();
            }
            mCountBox = mScreenBox;
        }
        switch (item.kind) {
        case DrawItem::Kind::Quad:
            DrawQuadItem(item.quad, mRaster[i]);
            break;
        case DrawItem::Kind::Text:
            DrawTextItem(item.text);
            break;
        case DrawItem::Kind::Strip:
            DrawStripItem(item.strip);
            break;
        }
    }
    if (clip) {
        SDL_RenderSetClipRect(&mRenderer, nullptr);
    }
}

void SdlCanvas::FindSteady(const RenderList& frame) {
    // Each static item is looked for among the static items of the frame before, from just
    // after the last one found: items that came or went in between shift the rest, an item
    // that changed is found nowhere.
    constexpr std::size_t cLookAhead = 8;
    const bool sameBackground = mPrevious.mBackground == frame.background;
    const std::vector<DrawItem>& before = mPrevious.mItems;
    mSteady.assign(frame.items.size(), 0);
    mMatched.assign(frame.items.size(), SIZE_MAX);
    std::size_t next = 0;
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        if (!item.staticLayer || !sameBackground) {
            continue;
        }
        const std::size_t last = std::min(before.size(), next + cLookAhead);
        for (std::size_t j = next; j < last; ++j) {
            if (before[j] == item) {
                mSteady[i] = 1;
                mMatched[i] = j;
                next = j + 1;
                break;
            }
        }
    }
}

bool SdlCanvas::Overlaps(const std::vector<PixelBox>& boxes, std::size_t i) const {
    auto touches = [&](const PixelBox& box) {
        return std::any_of(boxes.begin(), boxes.end(),
                           [&](const PixelBox& other) { return !other.Within(box).Empty(); });
    };
    const std::vector<PixelBox>& parts = mParts[i];
    return parts.empty() ? touches(*mReach[i]) : std::any_of(parts.begin(), parts.end(), touches);
}

std::size_t SdlCanvas::ShowLayer(const RenderList& frame) {
    FindSteady(frame);
    const bool sameTarget = mLayer.mTexture && mLayer.mScaleX == mScaleX && mLayer.mScaleY == mScaleY &&
                            mLayer.mBackground == frame.background;
    const bool noPicture = !sameTarget || mLayer.mItems.empty();
    // The picture may hold a static item that has been the same two frames in a row when no
    // item drawn directly before it touches its pixels: drawn into the picture under all of
    // them, it gives every pixel the colour drawing in order would. An item that may write
    // anywhere (its reach unknown) keeps everything after it out. Besides the items the picture
    // holds already, only those that have been so for a while (cJoinFrames, twice as long after
    // each time one had to leave it) are taken in, so that an item which changes or is passed
    // over every few frames (a counter rolling up, a button a running train passes) does not
    // have the picture made again and again.
    const std::size_t count = frame.items.size();
    std::vector<char>& held = mHeld;
    held.assign(count, 0);
    mAge.assign(count, 0);
    mNeed.assign(count, cJoinFrames);
    std::vector<char>& wasShown = mWasShown;
    wasShown.assign(count, 0);
    std::vector<PixelBox>& drawnBefore = mDrawnBefore;
    drawnBefore.clear();
    bool anywhere = false;
    std::size_t heldCount = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<PixelBox>& reach = mReach[i];
        const bool steady = mSteady[i] != 0;
        const bool clear = steady && !anywhere && reach && (reach->Empty() || !Overlaps(drawnBefore, i));
        if (steady) {
            const std::size_t before = mMatched[i];
            mAge[i] = clear ? mPrevious.mAge[before] + 1 : 0;
            mNeed[i] = mPrevious.mNeed[before];
            wasShown[i] = mPrevious.mShown[before];
        }
        if (clear && (noPicture || wasShown[i] != 0 || mAge[i] >= mNeed[i])) {
            held[i] = 1;
            ++heldCount;
        } else if (!reach) {
            anywhere = true;
        } else if (!reach->Empty()) {
            AddReach(drawnBefore, i);
        }
    }

    // The picture fits the frame while each of its items is there, in order, with no item drawn
    // directly before it touching its pixels (the items it does not hold are drawn over it).
    std::vector<char>& shownItems = mShown;
    shownItems.assign(count, 0);
    std::size_t shown = 0;
    if (sameTarget) {
        drawnBefore.clear();
        anywhere = false;
        for (std::size_t i = 0; i < count; ++i) {
            const std::optional<PixelBox>& reach = mReach[i];
            if (shown < mLayer.mItems.size() && !anywhere && reach && (reach->Empty() || !Overlaps(drawnBefore, i)) &&
                frame.items[i] == mLayer.mItems[shown]) {
                shownItems[i] = 1;
                ++shown;
            } else if (!reach) {
                anywhere = true;
            } else if (!reach->Empty()) {
                AddReach(drawnBefore, i);
            }
        }
    }
    const bool usable = shown > 0 && shown == mLayer.mItems.size();
    // Making the picture again costs about as much as drawing the frame directly: worth it for
    // a picture that no longer fits, and for one that could hold a good part of a screen more.
    double gained = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        if (held[i] != 0 && shownItems[i] == 0 && mReach[i]) {
            gained += mReach[i]->Area();
        }
    }
    const bool gain = gained >= cWorthRedrawing * mScreenBox.w * mScreenBox.h;
    const bool redraw = heldCount > 0 && (!usable || gain);
    if (!usable) {
        for (std::size_t i = 0; i < count; ++i) {
            if (wasShown[i] != 0 && held[i] == 0 && mSteady[i] != 0) {
                mNeed[i] = std::min(mNeed[i] * 2, cMaxJoinFrames);
            }
        }
    }
    const bool useShown = usable && !redraw;
    const bool useHeld = redraw && SDL_RenderTargetSupported(&mRenderer);

    // The static items of this frame, for the next.
    mPrevious.mBackground = frame.background;
    mPrevious.mItems.clear();
    mPrevious.mAge.clear();
    mPrevious.mNeed.clear();
    mPrevious.mShown.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (frame.items[i].staticLayer) {
            mPrevious.mItems.push_back(frame.items[i]);
            mPrevious.mAge.push_back(mAge[i]);
            mPrevious.mNeed.push_back(mNeed[i]);
            mPrevious.mShown.push_back(useShown ? shownItems[i] : useHeld ? held[i] : 0);
        }
    }
    if (useShown) {
        for (std::size_t i = 0; i < count; ++i) {
            if (shownItems[i] != 0) {
                mDirect[i] = 0;
            }
        }
        return shown;
    }
    if (!useHeld) {
        return 0;
    }
    if (!mLayer.mTexture || mLayer.mScaleX != mScaleX || mLayer.mScaleY != mScaleY) {
        mLayer = {};
        if (!MakeTarget(mLayer.mTexture)) {
            mLayersOn = false;
            return 0;
        }
        mLayer.mScaleX = mScaleX;
        mLayer.mScaleY = mScaleY;
    }

    // The frame's leading held items (the ground and what lies on it before the first item
    // drawn directly), up to the last large one, are kept in a base picture of their own while
    // they stay the same, so that making the picture again costs one copy of the base and the
    // held items after it instead of all of them. The small items after the last large one
    // stay out of it: one of them changing would have the base made again for little. The base
    // is worth keeping when its items fill more than the copy does.
    const double screenArea = static_cast<double>(mScreenBox.w) * static_cast<double>(mScreenBox.h);
    std::size_t lead = 0;
    double leadArea = 0.0;
    for (std::size_t i = 0; i < count && held[i] != 0; ++i) {
        if (mReach[i] && mReach[i]->Area() >= cLargeItem * screenArea) {
            lead = i + 1;
        }
    }
    for (std::size_t i = 0; i < lead; ++i) {
        leadArea += mReach[i] ? mReach[i]->Area() : 0.0;
    }
    const std::size_t baseSize = mLayer.mBaseItems.size();
    bool baseFits = sameTarget && mLayer.mBase && baseSize > 0 && baseSize <= lead &&
                    std::equal(mLayer.mBaseItems.begin(), mLayer.mBaseItems.end(), frame.items.begin());
    double beyondBase = 0.0;
    for (std::size_t i = baseFits ? baseSize : 0; i < lead; ++i) {
        beyondBase += mReach[i] ? mReach[i]->Area() : 0.0;
    }
    const bool makeBase =
        leadArea >= cBaseWorth * screenArea && (!baseFits || beyondBase >= cWorthRedrawing * screenArea);
    if (makeBase && !mLayer.mBase && !MakeTarget(mLayer.mBase)) {
        mLayer.mBaseItems.clear();
        baseFits = false;
    } else if (!makeBase && !baseFits) {
        mLayer.mBase.reset(); // nothing worth a base: its memory is given back
        mLayer.mBaseItems.clear();
    }

    SDL_Texture* const screen = SDL_GetRenderTarget(&mRenderer);
    std::vector<char>& pass = mPass;
    if (makeBase && mLayer.mBase) {
        pass.assign(count, 0);
        std::fill_n(pass.begin(), lead, 1);
        if (!DrawInto(mLayer.mBase.get(), frame, pass, nullptr)) {
            SDL_SetRenderTarget(&mRenderer, screen);
            return 0;
        }
        mLayer.mBaseItems.assign(frame.items.begin(), frame.items.begin() + static_cast<std::ptrdiff_t>(lead));
        baseFits = true;
        ++mStats.mBasesDrawn;
    }
    // Drawn on the base, the items after it give the picture drawing all of them would.
    pass = held;
    SDL_Texture* base = nullptr;
    if (baseFits) {
        std::fill_n(pass.begin(), mLayer.mBaseItems.size(), 0);
        base = mLayer.mBase.get();
    }
    if (!DrawInto(mLayer.mTexture.get(), frame, pass, base)) {
        SDL_SetRenderTarget(&mRenderer, screen); // the base may have been drawn into
        return 0;
    }
    SDL_SetRenderTarget(&mRenderer, screen);
    mLayer.mBackground = frame.background;
    mLayer.mItems.clear();
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
        if (held[i] != 0) {
            mLayer.mItems.push_back(frame.items[i]);
            mDirect[i] = 0;
        }
    }
    ++mStats.mLayersDrawn;
    return heldCount;
}

bool SdlCanvas::MakeTarget(TexturePtr& texture) {
    texture.reset(SDL_CreateTexture(&mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    static_cast<int>(mScreenBox.w), static_cast<int>(mScreenBox.h)));
    if (!texture) {
        ReportOnce("\nlayer", std::string("static layer drawn directly: no texture to keep it in: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return true;
}

bool SdlCanvas::DrawInto(SDL_Texture* target, const RenderList& frame, const std::vector<char>& pass,
                         SDL_Texture* under) {
    if (SDL_SetRenderTarget(&mRenderer, target) != 0) {
        ReportOnce("\nlayer",
                   std::string("static layer drawn directly: cannot draw into a texture: ") + SDL_GetError());
        mLayersOn = false;
        mLayer = {};
        return false;
    }
    // The texture's pixels are the screen's: the same scale maps the reference screen onto it.
    SDL_RenderSetScale(&mRenderer, mScaleX, mScaleY);
    SDL_SetRenderDrawBlendMode(&mRenderer, SDL_BLENDMODE_NONE);
    if (PlanHidden(frame, pass)) {
        mCountBox = mScreenBox;
        if (under != nullptr) {
            // Copied as it is, pixel for pixel, as the picture is copied onto the screen.
            const SDL_FRect whole{0.0f, 0.0f, cReferenceWidth, cReferenceHeight};
            SDL_RenderCopyF(&mRenderer, under, nullptr, &whole);
            CountRect(whole, 0.0, {});
        } else {
            const SDL_Color background = ToSdl(frame.background);
            SDL_SetRenderDrawColor(&mRenderer, background.r, background.g, background.b, background.a);
            SDL_RenderClear(&mRenderer);
            CountClear(static_cast<int>(mScreenBox.w), static_cast<int>(mScreenBox.h));
        }
    }
    DrawItems(frame, pass);
    return true;
}

int SdlCanvas::RasterFor(const DrawQuad& quad) {
    const float width = std::fabs(quad.size.x);
    const float height = std::fabs(quad.size.y);
    // As DrawQuadItem: only an image that would be looked up counts.
    if (quad.imageFile.empty() || width <= 0.0f || height <= 0.0f || ToSdl(quad.tint).a == 0 ||
        !IsSvg(quad.imageFile)) {
        return 0;
    }
    const float coveredPixels = std::max(width, height) * mPixelsPerUnit;
    // A size that changes (a scale animation) takes the ladder's steps; a size that stays gets
    // its exact raster from the second showing on, and keeps it whenever the size comes back.
    // The maps hold one entry per SVG file and per exact raster.
    const int exact = ExactSvgRasterSize(coveredPixels);
    auto [last, added] = mLastSvgSize.try_emplace(quad.imageFile, exact);
    const bool steady = !added && last->second == exact;
    last->second = exact;
    std::string key = quad.imageFile + '\n' + std::to_string(exact);
    if (mExactRasters.contains(key)) {
        return exact;
    }
    if (!steady) {
        return SvgRasterSize(coveredPixels);
    }
    if (mExactRasters.size() >= cMaxExactRasters) {
        mExactRasters.clear();
    }
    mExactRasters.insert(std::move(key));
    return exact;
}

std::optional<SdlCanvas::PixelBox> SdlCanvas::Reach(const DrawItem& item, int rasterSize,
                                                    std::vector<PixelBox>& parts) {
    parts.clear();
    // Every pixel the item may write: its corners' box, widened by a pixel each way for the
    // renderers' rounding, in output pixels.
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    auto take = [&](const SDL_FPoint* points, std::size_t count) {
        left = top = std::numeric_limits<float>::max();
        right = bottom = std::numeric_limits<float>::lowest();
        for (std::size_t i = 0; i < count; ++i) {
            left = std::min(left, points[i].x);
            right = std::max(right, points[i].x);
            top = std::min(top, points[i].y);
            bottom = std::max(bottom, points[i].y);
        }
    };
    switch (item.kind) {
    case DrawItem::Kind::Quad: {
        const DrawQuad& quad = item.quad;
        const float width = std::fabs(quad.size.x);
        const float height = std::fabs(quad.size.y);
        if (!(width > 0.0f && height > 0.0f) || ToSdl(quad.tint).a == 0) {
            return PixelBox{};
        }
        const SDL_FPoint center = ToTarget(quad.center);
        const SDL_FRect target{center.x - width * 0.5f, center.y - height * 0.5f, width, height};
        const std::array<SDL_FPoint, 4> corners = Corners(target, -quad.rotation, center);
        take(corners.data(), corners.size());
        break;
    }
    case DrawItem::Kind::Text: {
        const std::optional<PlacedText> placed = PlaceText(item.text);
        if (!placed) {
            return PixelBox{};
        }
        const std::array<SDL_FPoint, 4> corners = Corners(placed->mTarget, -item.text.rotation, placed->mCenter);
        take(corners.data(), corners.size());
        break;
    }
    case DrawItem::Kind::Strip: {
        if (item.strip.vertices.size() < 3) {
            return PixelBox{};
        }
        std::vector<SDL_FPoint> points;
        points.reserve(item.strip.vertices.size());
        for (const DrawStrip::Vertex& vertex : item.strip.vertices) {
            points.push_back(ToTarget(vertex.position));
        }
        take(points.data(), points.size());
        break;
    }
    }
    if (!(std::isfinite(left) && std::isfinite(right) && std::isfinite(top) && std::isfinite(bottom))) {
        return std::nullopt; // drawn as it comes; nothing is assumed of it
    }
    PixelBox box{std::floor(left * mScaleX) - 1.0f, std::floor(top * mScaleY) - 1.0f, std::ceil(right * mScaleX) + 1.0f,
                 std::ceil(bottom * mScaleY) + 1.0f};
    if (item.clip) {
        const SDL_Rect clip = ToTargetPixels(*item.clip);
        box = box.Within({std::floor(static_cast<float>(clip.x) * mScaleX) - 1.0f,
                          std::floor(static_cast<float>(clip.y) * mScaleY) - 1.0f,
                          std::ceil(static_cast<float>(clip.x + clip.w) * mScaleX) + 1.0f,
                          std::ceil(static_cast<float>(clip.y + clip.h) * mScaleY) + 1.0f});
    }
    box = box.Within({0.0f, 0.0f, mScreenBox.w, mScreenBox.h});
    const DrawQuad& quad = item.quad;
    if (item.kind != DrawItem::Kind::Quad || quad.rotation != 0.0f || quad.imageFile.empty() || box.Empty() ||
        (quad.blend != BlendMode::Alpha && quad.blend != BlendMode::Additive)) {
        return box;
    }
    // Blended or added, a fully transparent texel leaves the pixel below as it was. Each run of
    // tiles that shows is mapped onto the target, widened by a texel for filtering and a pixel
    // for rounding.
    const std::string key = IsSvg(quad.imageFile) ? quad.imageFile + '\n' + std::to_string(rasterSize) : quad.imageFile;
    const CachedImage* image = mImages.Peek(key);
    if (image == nullptr || image->mShown.empty() || image->mWidth <= 0 || image->mHeight <= 0) {
        return box;
    }
    const SDL_FPoint center = ToTarget(quad.center);
    const float width = std::fabs(quad.size.x) * mScaleX;
    const float height = std::fabs(quad.size.y) * mScaleY;
    const float x0 = center.x * mScaleX - width * 0.5f;
    const float y0 = center.y * mScaleY - height * 0.5f;
    const float perTexelX = width / static_cast<float>(image->mWidth);
    const float perTexelY = height / static_cast<float>(image->mHeight);
    PixelBox around{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const SDL_Rect& run : image->mShown) {
        if (run.w <= 0 || run.h <= 0) {
            continue;
        }
        // A negative size mirrors the image.
        const int left = quad.size.x < 0.0f ? image->mWidth - run.x - run.w : run.x;
        const int top = quad.size.y < 0.0f ? image->mHeight - run.y - run.h : run.y;
        const PixelBox part = PixelBox{std::floor(x0 + (static_cast<float>(left) - 1.0f) * perTexelX) - 1.0f,
                                       std::floor(y0 + (static_cast<float>(top) - 1.0f) * perTexelY) - 1.0f,
                                       std::ceil(x0 + (static_cast<float>(left + run.w) + 1.0f) * perTexelX) + 1.0f,
                                       std::ceil(y0 + (static_cast<float>(top + run.h) + 1.0f) * perTexelY) + 1.0f}
                                  .Within(box);
        if (!part.Empty()) {
            parts.push_back(part);
            around = {std::min(around.mLeft, part.mLeft), std::min(around.mTop, part.mTop),
                      std::max(around.mRight, part.mRight), std::max(around.mBottom, part.mBottom)};
        }
    }
    if (parts.empty()) {
        return PixelBox{};
    }
    if (parts.size() == 1) {
        parts.clear();
    }
    return around;
}

void SdlCanvas::AddReach(std::vector<PixelBox>& boxes, std::size_t i) const {
    const std::vector<PixelBox>& parts = mParts[i];
    if (parts.empty()) {
        boxes.push_back(*mReach[i]);
    } else {
        boxes.insert(boxes.end(), parts.begin(), parts.end());
    }
}

std::optional<SdlCanvas::PixelBox> SdlCanvas::Cover(const DrawItem& item) const {
    // Only an unturned, unmirrored, unclipped quad that replaces what is below it: an opaque
    // colour, or an image whose every raster so far had no transparent pixel.
    if (item.kind != DrawItem::Kind::Quad || item.clip) {
        return std::nullopt;
    }
    const DrawQuad& quad = item.quad;
    if (quad.blend != BlendMode::Alpha || ToSdl(quad.tint).a != 255 || quad.rotation != 0.0f ||
        !(quad.size.x > 0.0f && quad.size.y > 0.0f)) {
        return std::nullopt;
    }
    if (!quad.imageFile.empty()) {
        const auto opaque = mOpaqueFiles.find(quad.imageFile);
        if (opaque == mOpaqueFiles.end() || !opaque->second || mFailedFiles.contains(quad.imageFile)) {
            return std::nullopt;
        }
    }
    // The pixels both ways of rounding write: the software renderer truncates the corner and the
    // size, a GPU fills the pixels whose centres lie inside.
    const SDL_FPoint center = ToTarget(quad.center);
    const float x0 = (center.x - quad.size.x * 0.5f) * mScaleX;
    const float y0 = (center.y - quad.size.y * 0.5f) * mScaleY;
    const float x1 = (center.x + quad.size.x * 0.5f) * mScaleX;
    const float y1 = (center.y + quad.size.y * 0.5f) * mScaleY;
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1)) || std::fabs(x0) > 1e6f ||
        std::fabs(y0) > 1e6f || std::fabs(x1) > 1e6f || std::fabs(y1) > 1e6f) {
        return std::nullopt;
    }
    const float truncLeft = std::trunc(x0);
    const float truncTop = std::trunc(y0);
    const PixelBox software{truncLeft, truncTop, truncLeft + std::trunc(x1 - x0), truncTop + std::trunc(y1 - y0)};
    const PixelBox centres{std::ceil(x0 - 0.5f), std::ceil(y0 - 0.5f), std::ceil(x1 - 0.5f), std::ceil(y1 - 0.5f)};
    return software.Within(centres).Within({0.0f, 0.0f, mScreenBox.w, mScreenBox.h});
}

bool SdlCanvas::PlanHidden(const RenderList& frame, const std::vector<char>& pass) {
    mHidden.assign(frame.items.size(), 0);
    // Over a see-through background the alpha of every pixel counts: nothing is left out then.
    if (ToSdl(frame.background).a != 255) {
        return true;
    }
    // From the top down: the large opaque quads seen so far hide whatever lies wholly inside one.
    constexpr std::size_t cMaxCovers = 8;
    const float minimumCover = mScreenBox.w * mScreenBox.h / 100.0f; // pixels: smaller ones rarely hide anything
    std::array<PixelBox, cMaxCovers> covers{};
    std::size_t coverCount = 0;
    auto hidden = [&](const PixelBox& box) {
        return std::any_of(covers.begin(), covers.begin() + static_cast<std::ptrdiff_t>(coverCount),
                           [&](const PixelBox& cover) { return cover.Holds(box); });
    };
    for (std::size_t i = frame.items.size(); i-- > 0;) {
        if (pass[i] == 0) {
            continue;
        }
        const DrawItem& item = frame.items[i];
        const std::optional<PixelBox>& reach = mReach[i];
        if (reach && (reach->Empty() || hidden(*reach))) {
            mHidden[i] = 1;
            ++mFill.mSkipped;
            continue;
        }
        if (coverCount < cMaxCovers) {
            if (const std::optional<PixelBox> cover = Cover(item); cover && cover->Area() >= minimumCover) {
                covers[coverCount++] = *cover;
            }
        }
    }
    return !hidden({0.0f, 0.0f, mScreenBox.w, mScreenBox.h});
}

SDL_FRect SdlCanvas::Within(const SDL_FRect& box, const SDL_Rect& clip) const {
    const float left = std::max(box.x, static_cast<float>(clip.x) * mScaleX);
    const float top = std::max(box.y, static_cast<float>(clip.y) * mScaleY);
    const float right = std::min(box.x + box.w, static_cast<float>(clip.x + clip.w) * mScaleX);
    const float bottom = std::min(box.y + box.h, static_cast<float>(clip.y + clip.h) * mScaleY);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

void SdlCanvas::CountClear(int width, int height) {
    mFilled += static_cast<double>(width) * static_cast<double>(height);
    ++mFill.mDrawCalls;
}

void SdlCanvas::CountRect(const SDL_FRect& rect, double degrees, SDL_FPoint pivot) {
    std::array<SDL_FPoint, 4> corners = Corners(rect, degrees, pivot);
    CountPolygon(corners.data(), corners.size());
    ++mFill.mDrawCalls;
}

void SdlCanvas::CountPolygon(const SDL_FPoint* corners, std::size_t count) {
    std::array<SDL_FPoint, 4> pixels{};
    count = std::min(count, pixels.size());
    for (std::size_t i = 0; i < count; ++i) {
        pixels[i] = {corners[i].x * mScaleX, corners[i].y * mScaleY};
    }
    mFilled += AreaWithin(pixels.data(), count, mCountBox);
}

void SdlCanvas::DrawQuadItem(const DrawQuad& quad, int rasterSize) {
    const float width = std::fabs(quad.size.x);
    const float height = std::fabs(quad.size.y);
    const SDL_Color tint = ToSdl(quad.tint);
    if (width <= 0.0f || height <= 0.0f || tint.a == 0) {
        return;
    }
    const SDL_BlendMode blend = ToSdl(quad.blend);
    if (quad.imageFile.empty()) {
        FillQuad(quad, tint, blend);
        return;
    }
    const CachedImage* image = ImageTexture(quad.imageFile, rasterSize);
    if (!image) {
        return;
    }
    SDL_Texture* texture = image->mTexture.get();
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, blend);
    const SDL_FPoint center = ToTarget(quad.center);
    const SDL_FRect target{center.x - width * 0.5f, center.y - height * 0.5f, width, height};
    // A negative size mirrors the image, as a negative scale does in the scene.
    const int flip = (quad.size.x < 0.0f ? SDL_FLIP_HORIZONTAL : 0) | (quad.size.y < 0.0f ? SDL_FLIP_VERTICAL : 0);
    if (quad.rotation == 0.0f && flip == 0) {
        if (CopyShownRuns(*image, target, blend)) {
            return;
        }
        SDL_RenderCopyF(&mRenderer, texture, nullptr, &target);
    } else {
        // SDL turns clockwise on a y-down target; the scene turns counter-clockwise with y up.
        SDL_RenderCopyExF(&mRenderer, texture, nullptr, &target, -quad.rotation, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    CountRect(target, -quad.rotation, center);
}

void SdlCanvas::FillQuad(const DrawQuad& quad, SDL_Color color, SDL_BlendMode blend) {
    // An opaque colour blended is the colour itself; copying it is several times faster in the
    // software renderer.
    const bool opaque = blend == SDL_BLENDMODE_BLEND && color.a == 255;
    SDL_SetRenderDrawBlendMode(&mRenderer, opaque ? SDL_BLENDMODE_NONE : blend);
    SDL_SetRenderDrawColor(&mRenderer, color.r, color.g, color.b, color.a);
    const float halfWidth = std::fabs(quad.size.x) * 0.5f;
    const float halfHeight = std::fabs(quad.size.y) * 0.5f;
    if (quad.rotation == 0.0f) {
        const SDL_FPoint center = ToTarget(quad.center);
        const SDL_FRect rect{center.x - halfWidth, center.y - halfHeight, halfWidth * 2.0f, halfHeight * 2.0f};
        SDL_RenderFillRectF(&mRenderer, &rect);
        CountRect(rect, 0.0, {});
        return;
    }
    const std::array<Vec2, 4> corners{Vec2{-halfWidth, -halfHeight}, Vec2{halfWidth, -halfHeight},
                                      Vec2{halfWidth, halfHeight}, Vec2{-halfWidth, halfHeight}};
    std::array<SDL_Vertex, 4> vertices{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        vertices[i].position = ToTarget(quad.center + Rotate(corners[i], quad.rotation));
        vertices[i].color = color;
    }
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(&mRenderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
    const std::array<SDL_FPoint, 4> turned{vertices[0].position, vertices[1].position, vertices[2].position,
                                           vertices[3].position};
    CountPolygon(turned.data(), turned.size());
    ++mFill.mDrawCalls;
}

void SdlCanvas::DrawStripItem(const DrawStrip& strip) {
    const std::size_t count = strip.vertices.size() - strip.vertices.size() % 3; // whole triangles only
    if (count == 0) {
        return;
    }
    std::vector<SDL_Vertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i) {
        vertices[i].position = ToTarget(strip.vertices[i].position);
        vertices[i].color = ToSdl(strip.vertices[i].color);
    }
    // Untextured geometry takes the renderer's draw blend mode.
    SDL_SetRenderDrawBlendMode(&mRenderer, ToSdl(strip.blend));
    SDL_RenderGeometry(&mRenderer, nullptr, vertices.data(), static_cast<int>(count), nullptr, 0);
    for (std::size_t i = 0; i < count; i += 3) {
        const std::array<SDL_FPoint, 3> triangle{vertices[i].position, vertices[i + 1].position,
                                                 vertices[i + 2].position};
        CountPolygon(triangle.data(), triangle.size());
    }
    ++mFill.mDrawCalls;
}

std::optional<SdlCanvas::PlacedText> SdlCanvas::PlaceText(const DrawText& text) {
    const float worldScale = std::fabs(text.scale);
    const float wantedPixels = text.fontSize * worldScale * mPixelsPerUnit;
    if (text.text.empty() || wantedPixels < 1.0f || (text.color.a <= 0.0f && text.outline.a <= 0.0f)) {
        return std::nullopt;
    }
    const int pixelSize = FontBook::PixelSize(text.fontSize * worldScale, mPixelsPerUnit);
    TextTexture* rendered = TextTextureFor(text, pixelSize);
    if (!rendered) {
        return std::nullopt;
    }
    // Reference units per texel: the texture was made at a whole pixel size and is drawn at the
    // exact size the scene asks for.
    const float unitsPerTexel = text.fontSize * worldScale / static_cast<float>(pixelSize);
    const float boxWidth = text.box.x * worldScale;
    const float boxHeight = text.box.y * worldScale;
    const float blockWidth = static_cast<float>(rendered->mBlockWidth) * unitsPerTexel;
    const float blockHeight = static_cast<float>(rendered->mBlockHeight) * unitsPerTexel;
    float blockLeft = (boxWidth - blockWidth) * 0.5f;
    if (text.align == TextAlign::Left) {
        blockLeft = 0.0f;
    } else if (text.align == TextAlign::Right) {
        blockLeft = boxWidth - blockWidth;
    }
    const float blockTop = (boxHeight - blockHeight) * 0.5f;
    const float margin = static_cast<float>(rendered->mMargin) * unitsPerTexel;

    const SDL_FPoint center = ToTarget(text.center);
    const SDL_FRect target{
        center.x - boxWidth * 0.5f + blockLeft - margin, center.y - boxHeight * 0.5f + blockTop - margin,
        static_cast<float>(rendered->mWidth) * unitsPerTexel, static_cast<float>(rendered->mHeight) * unitsPerTexel};
    return PlacedText{rendered, target, center};
}

void SdlCanvas::DrawTextItem(const DrawText& text) {
    const std::optional<PlacedText> placed = PlaceText(text);
    if (!placed) {
        return;
    }
    SDL_Texture* texture = placed->mRendered->mTexture.get();
    const SDL_FRect& target = placed->mTarget;
    const SDL_FPoint& center = placed->mCenter;
    // Colours are baked into the texture relative to the stronger alpha, which is applied here:
    // a fading label keeps its cached texture.
    SDL_SetTextureAlphaMod(texture, ToByte(std::max(text.color.a, text.outline.a)));
    if (text.rotation == 0.0f) {
        SDL_RenderCopyF(&mRenderer, texture, nullptr, &target);
    } else {
        const SDL_FPoint pivot{center.x - target.x, center.y - target.y}; // the box centre
        SDL_RenderCopyExF(&mRenderer, texture, nullptr, &target, -text.rotation, &pivot, SDL_FLIP_NONE);
    }
    CountRect(target, -text.rotation, center);
}

bool SdlCanvas::CopyShownRuns(const CachedImage& image, const SDL_FRect& target, SDL_BlendMode blend) {
    // Blended or added, a fully transparent texel leaves the pixel as it was: leaving out the
    // tiles that hold only such texels changes nothing, as long as every texel lands on the
    // pixel it lands on when the image is copied whole. So the image must cover exactly its
    // texels on whole pixels, and every corner of every run, put back into the renderer's
    // logical pixels and scaled again as the renderer does, must come out on its whole pixel.
    if (image.mShown.empty() || (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD)) {
        return false;
    }
    const float left = target.x * mScaleX;
    const float top = target.y * mScaleY;
    if (target.w * mScaleX != static_cast<float>(image.mWidth) ||
        target.h * mScaleY != static_cast<float>(image.mHeight) || left != std::floor(left) || top != std::floor(top) ||
        std::fabs(left) > 1e6f || std::fabs(top) > 1e6f) {
        return false;
    }
    auto back = [](float pixel, float scale) { return pixel / scale; };
    auto lands = [](float logical, float scale, float pixel) { return logical * scale == pixel; };
    mRuns.clear();
    for (const SDL_Rect& run : image.mShown) {
        if (run.w <= 0 || run.h <= 0) {
            continue;
        }
        const float x0 = left + static_cast<float>(run.x);
        const float y0 = top + static_cast<float>(run.y);
        const float x1 = x0 + static_cast<float>(run.w);
        const float y1 = y0 + static_cast<float>(run.h);
        const SDL_FRect logical{back(x0, mScaleX), back(y0, mScaleY), back(x1, mScaleX) - back(x0, mScaleX),
                                back(y1, mScaleY) - back(y0, mScaleY)};
        if (!lands(logical.x, mScaleX, x0) || !lands(logical.y, mScaleY, y0) || !lands(logical.w, mScaleX, x1 - x0) ||
            !lands(logical.h, mScaleY, y1 - y0) || !lands(logical.x + logical.w, mScaleX, x1) ||
            !lands(logical.y + logical.h, mScaleY, y1)) {
            return false;
        }
        mRuns.push_back(logical);
    }
    std::size_t next = 0;
    for (const SDL_Rect& run : image.mShown) {
        if (run.w <= 0 || run.h <= 0) {
            continue;
        }
        const SDL_FRect& logical = mRuns[next++];
        SDL_RenderCopyF(&mRenderer, image.mTexture.get(), &run, &logical);
        CountRect(logical, 0.0, {});
    }
    return true;
}

const SdlCanvas::CachedImage* SdlCanvas::ImageTexture(const std::string& file, int rasterSize) {
    const bool svg = IsSvg(file);
    const std::string key = svg ? file + '\n' + std::to_string(rasterSize) : file;
    if (CachedImage* cached = mImages.Find(key)) {
        return cached;
    }
    if (mFailedFiles.contains(file)) {
        return nullptr;
    }
    SurfacePtr surface(nullptr, &SDL_FreeSurface);
    if (svg) {
        // Rasterised at the size it is shown (aspect kept, longer side = rasterSize): a small
        // raster scaled up would be blurry.
        RwPtr stream(SDL_RWFromFile(file.c_str(), "rb"), &SDL_RWclose);
        if (stream) {
            surface.reset(IMG_LoadSizedSVG_RW(stream.get(), rasterSize, rasterSize));
        }
    } else {
        surface.reset(IMG_Load(file.c_str()));
    }
    TexturePtr texture(surface ? SDL_CreateTextureFromSurface(&mRenderer, surface.get()) : nullptr,
                       &SDL_DestroyTexture);
    if (!texture) {
        mFailedFiles.insert(file);
        ReportOnce(file, "image not drawn: " + file + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    ++mStats.mImagesLoaded;
    // Opaque only while every raster of the file made so far is.
    const auto [opaque, first] = mOpaqueFiles.try_emplace(file, true);
    opaque->second = opaque->second && IsOpaque(*surface);
    const std::size_t bytes = TextureBytes(surface->w, surface->h);
    CachedImage image;
    image.mTexture = std::move(texture);
    image.mWidth = surface->w;
    image.mHeight = surface->h;
    image.mShown = ShownTiles(*surface);
    return &mImages.Insert(key, std::move(image), bytes);
}

SdlCanvas::TextTexture* SdlCanvas::TextTextureFor(const DrawText& text, int pixelSize) {
    const bool outlined = text.outline.a > 0.0f;
    const int outline = outlined ? FontBook::OutlineFor(pixelSize) : 0;
    // Both colours are stored relative to the stronger alpha; the draw applies that alpha, so a
    // label that fades keeps one texture while its fill and outline fade together.
    const float strongest = std::max(text.color.a, outlined ? text.outline.a : 0.0f);
    const SDL_Color fill = ToSdl(text.color.WithAlpha(text.color.a / strongest));
    const SDL_Color edge = outlined ? ToSdl(text.outline.WithAlpha(text.outline.a / strongest)) : SDL_Color{0, 0, 0, 0};

    std::string key = text.text;
    key += '\n';
    key += std::to_string(pixelSize) + (text.bold ? "b" : "r");
    for (const SDL_Color& c : {fill, edge}) {
        for (Uint8 channel : {c.r, c.g, c.b, c.a}) {
            key += ' ';
            key += std::to_string(channel);
        }
    }
    if (TextTexture* cached = mTexts.Find(key)) {
        return cached;
    }

    TTF_Font* font = mFonts.Font(pixelSize, text.bold, 0);
    if (!font) {
        return nullptr;
    }
    // Each line in runs of one face, each run's fill (and outline) drawn apart and placed along
    // the line by the advances the measurer uses too.
    struct Piece {
        SurfacePtr mFill{nullptr, &SDL_FreeSurface};
        SurfacePtr mEdge{nullptr, &SDL_FreeSurface};
        int mLine = 0;
        int mX = 0; ///< from the line's left end
        int mY = 0; ///< from the line's top
    };
    const std::vector<std::string> lines = SplitLines(text.text);
    std::vector<Piece> pieces;
    std::vector<int> lineWidths;
    int blockWidth = 0;
    const SDL_Color opaqueFill{fill.r, fill.g, fill.b, 255};
    const SDL_Color opaqueEdge{edge.r, edge.g, edge.b, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const FontBook::Line line = mFonts.LayOut(lines[i], pixelSize, text.bold);
        int x = 0;
        for (const FontBook::Run& run : line.mRuns) {
            Piece piece;
            piece.mFill = mFonts.Render(run, pixelSize, text.bold, opaqueFill);
            if (outlined && piece.mFill) {
                piece.mEdge = mFonts.Render(run, pixelSize, text.bold, opaqueEdge, outline, piece.mFill.get());
            }
            piece.mLine = static_cast<int>(i);
            piece.mX = x;
            piece.mY = mFonts.RunTop(run, pixelSize, text.bold);
            x += run.mWidth;
            if (piece.mFill) {
                pieces.push_back(std::move(piece));
            }
        }
        lineWidths.push_back(line.mWidth);
        blockWidth = std::max(blockWidth, line.mWidth);
    }
    if (blockWidth == 0) {
        return nullptr;
    }
    const int lineSkip = TTF_FontLineSkip(font);
    const int blockHeight = static_cast<int>(lines.size() - 1) * lineSkip + TTF_FontHeight(font);

    TextTexture result;
    result.mMargin = outline;
    result.mBlockWidth = blockWidth;
    result.mBlockHeight = blockHeight;
    result.mWidth = blockWidth + 2 * outline;
    result.mHeight = blockHeight + 2 * outline;
    SurfacePtr canvas = NewArgb(result.mWidth, result.mHeight);
    if (!canvas) {
        return nullptr;
    }
    auto lineLeft = [&](int lineWidth) {
        if (text.align == TextAlign::Left) {
            return 0;
        }
        if (text.align == TextAlign::Right) {
            return blockWidth - lineWidth;
        }
        return (blockWidth - lineWidth) / 2;
    };
    auto left = [&](const Piece& piece) { return outline + lineLeft(lineWidths[piece.mLine]) + piece.mX; };
    auto top = [&](const Piece& piece) { return outline + piece.mLine * lineSkip + piece.mY; };
    // Every outline before any fill: a line's outline must not cover the line above's descenders.
    for (const Piece& piece : pieces) {
        if (piece.mEdge) {
            BlendOver(*piece.mEdge, *canvas, left(piece) - (piece.mEdge->w - piece.mFill->w) / 2,
                      top(piece) - (piece.mEdge->h - piece.mFill->h) / 2, edge.a);
        }
    }
    for (const Piece& piece : pieces) {
        BlendOver(*piece.mFill, *canvas, left(piece), top(piece), fill.a);
    }
    result.mTexture.reset(SDL_CreateTextureFromSurface(&mRenderer, canvas.get()));
    if (!result.mTexture) {
        ReportOnce("\ntexture", std::string("text not drawn: cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(result.mTexture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(result.mTexture.get(), SDL_ScaleModeLinear);
    ++mStats.mTextsRendered;
    const std::size_t bytes = TextureBytes(result.mWidth, result.mHeight);
    return &mTexts.Insert(key, std::move(result), bytes);
}

} // namespace engine
