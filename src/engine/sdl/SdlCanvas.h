#pragma once

#include "engine/Backend.h"
#include "engine/RenderList.h"
#include "engine/sdl/FontLocator.h"

#include "engine/sdl/LazyLibraries.h"
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

/// Values by string key; beyond either bound the least recently used entries are dropped.
template <class Value> class LruCache {
public:
    LruCache(std::size_t maxEntries, std::size_t maxBytes) : mMaxEntries(maxEntries), mMaxBytes(maxBytes) {}

    /// The value, now marked as the most recently used; null when absent.
    Value* Find(const std::string& key) {
        const auto found = mIndex.find(key);
        if (found == mIndex.end()) {
            return nullptr;
        }
        mEntries.splice(mEntries.begin(), mEntries, found->second);
        return &found->second->mValue;
    }

    /// The value, left where it is among the recently used; null when absent.
    const Value* Peek(const std::string& key) const {
        const auto found = mIndex.find(key);
        return found == mIndex.end() ? nullptr : &found->second->mValue;
    }

    /// Adds a value that is not cached yet; the new entry itself is never dropped, even when
    /// it alone exceeds the byte bound.
    Value& Insert(const std::string& key, Value value, std::size_t bytes) {
        mEntries.push_front(Entry{key, std::move(value), bytes});
        mIndex.emplace(key, mEntries.begin());
        mBytes += bytes;
        while (mEntries.size() > 1 && (mEntries.size() > mMaxEntries || mBytes > mMaxBytes)) {
            mBytes -= mEntries.back().mBytes;
            mIndex.erase(mEntries.back().mKey);
            mEntries.pop_back();
        }
        return mEntries.front().mValue;
    }

    /// Drops every value.
    void Clear() {
        mIndex.clear();
        mEntries.clear();
        mBytes = 0;
    }

private:
    struct Entry {
        std::string mKey;
        Value mValue;
        std::size_t mBytes = 0;
    };
    std::size_t mMaxEntries;
    std::size_t mMaxBytes;
    std::size_t mBytes = 0;
    std::list<Entry> mEntries; // most recently used first
    std::unordered_map<std::string, typename std::list<Entry>::iterator> mIndex;
};

/// Keeps SDL_ttf initialised while it lives (SDL_ttf counts its users); declared before the
/// fonts of its owner so that it outlives them.
class TtfSession {
public:
    TtfSession() : mReady(TTF_Init() == 0) {}
    ~TtfSession() {
        if (mReady) {
            TTF_Quit();
        }
    }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    bool IsReady() const { return mReady; }

private:
    bool mReady;
};

/// The fonts text is drawn and measured with: the faces FontLocator finds (the main face and its
/// fallbacks), opened per pixel size, weight and outline thickness and kept in a bounded cache.
/// A line is set in runs: each character (grapheme cluster) goes to the first face that has a
/// glyph for every code point of it, an emoji-style one to a colour face first; a character no
/// face has stays with the main face, which draws its box. Measuring and drawing use the same
/// runs. Nothing is looked up or opened before the first font is asked for.
class FontBook {
public:
    using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

    /// Pixel size beyond which a line would outgrow textures; larger sizes are drawn at this one.
    static constexpr int cMaxPixels = 512;

    /// A block of lines as the canvas lays it out, in texels at one pixel size.
    struct Block {
        int mWidth = 0;    ///< widest line
        int mEmHeight = 0; ///< line spacing between the lines plus one em for the last: where the glyphs are
        int mMargin = 0;   ///< outline thickness around the block
    };
    /// A piece of a line set in one face.
    struct Run {
        std::string mText;
        std::size_t mFace = 0; ///< 0: the main face; then the fallbacks in FontLocator's order
        int mWidth = 0;        ///< advance, in texels at the line's pixel size
    };
    /// One line cut into runs.
    struct Line {
        std::vector<Run> mRuns;
        int mWidth = 0; ///< the runs' advances together, in texels
    };

    FontBook();
    ~FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    /// The pixel size text of `fontSize` reference units covers at `pixelsPerUnit`, within 1..cMaxPixels.
    static int PixelSize(float fontSize, float pixelsPerUnit);
    /// Outline thickness in texels of outlined text at a pixel size.
    static int OutlineFor(int pixelSize);
    /// The font of a face (0: the main face) at a pixel size, bold or not, with a fixed outline
    /// thickness; null (reported once) without a font. Bold is the family's real heavy face;
    /// only a family without one gets SDL_ttf's synthesised emboldening. A bitmap face is opened
    /// at its own size, whatever the pixel size.
    TTF_Font* Font(int pixelSize, bool bold, int outline, std::size_t face = 0);
    /// The line cut into runs by face, with their widths; no runs without a font.
    Line LayOut(const std::string& line, int pixelSize, bool bold);
    /// The layout of `lines` at a pixel size; empty without a font or when every line is empty.
    std::optional<Block> Measure(const std::vector<std::string>& lines, int pixelSize, bool bold, bool outlined);
    /// A run drawn in `color` at the line's pixel size (ARGB8888); null when nothing is drawn.
    /// With `outline`, the run's outline of that thickness instead, larger by the thickness on
    /// every side; `fill` is the run's fill, which a bitmap face's outline is grown from.
    SurfacePtr Render(const Run& run, int pixelSize, bool bold, SDL_Color color, int outline = 0,
                      const SDL_Surface* fill = nullptr);
    /// How far down from the line's top the run's fill starts, in texels, so that every run
    /// stands on the main face's baseline.
    int RunTop(const Run& run, int pixelSize, bool bold);
    /// The code points of `text` that no face has a glyph for (they are drawn as boxes).
    std::vector<char32_t> Missing(const std::string& text, bool bold);

    /// Logs a problem once, then stays quiet about it.
    void ReportOnce(const std::string& subject, const std::string& line);

private:
    using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

    /// The faces in the order they are tried: the main face, then its fallbacks.
    const std::vector<FontLocator::Fallback>& Chain();
    /// The face that draws the grapheme cluster.
    std::size_t FaceFor(std::string_view cluster, int pixelSize, bool bold);
    /// Whether the face has a glyph for every visible code point of the text.
    bool Covers(std::size_t face, std::string_view text, int pixelSize, bool bold);
    /// Texels at the line's pixel size per texel of a bitmap face's own size; 1 for other faces.
    double Scale(std::size_t face, int pixelSize, bool bold);
    /// A stream over a font file: the file mapped into memory once where the system can (SDL_ttf's
    /// own file stream seeks and reads the file for every glyph it loads), else the file itself.
    SDL_RWops* OpenFile(const std::string& file);

    /// A font file mapped read-only; its pages are read as FreeType touches them.
    struct MappedFile {
        void* mData = nullptr;
        std::size_t mSize = 0;
        MappedFile() = default;
        MappedFile(const MappedFile&) = delete;
        MappedFile& operator=(const MappedFile&) = delete;
        ~MappedFile();
    };

    std::optional<TtfSession> mTtf;                                      ///< started at the first font
    std::optional<std::vector<FontLocator::Fallback>> mChain;            ///< looked up at the first font
    std::unordered_map<std::string, std::unique_ptr<MappedFile>> mFiles; ///< outlive the fonts reading them
    LruCache<FontPtr> mFonts;
    std::unordered_set<std::string> mReported;
};

/// Splits text at '\n' (a '\r' is dropped).
std::vector<std::string> SplitLines(const std::string& text);

/// Measures text with SDL_ttf exactly as SdlCanvas lays it out at the reference resolution. Its
/// fonts are opened at the first measurement, so a program that never measures never loads one.
class SdlTextMeasurer : public TextMeasurer {
public:
    SdlTextMeasurer();
    ~SdlTextMeasurer() override;
    std::optional<Vec2> Measure(const DrawText& text) override;

private:
    std::unique_ptr<FontBook> mFonts;
};

/// Draws a RenderList onto an SDL_Renderer. The renderer's logical size (or, when it has none, its
/// output) is the 1080 x 1920 reference screen; images and text are rasterised at the pixel size
/// they really cover, so a 540 x 960 window rasterises at half size instead of shrinking big
/// textures. Decoded images, rasterised SVGs, rendered texts and opened fonts are cached in
/// bounded least-recently-used caches, so an unchanged frame costs only the draw calls.
class SdlCanvas {
public:
    /// How often the expensive paths ran; lets tests and benchmarks see that caches hold.
    struct Stats {
        int mImagesLoaded = 0;  ///< PNG decodes plus SVG rasterisations
        int mTextsRendered = 0; ///< text textures built
        int mLayersDrawn = 0;   ///< times the static layer was drawn into its picture
        int mBasesDrawn = 0;    ///< times the picture's base (its leading items) was drawn
    };

    /// Edge length, in pixels, of the square an SVG is rasterised into when the quad covers
    /// `pixels` on the target: the next step of a 1.25x ladder from 16 up, at most 2048.
    /// Steps keep a scale animation from rasterising again every frame.
    static int SvgRasterSize(float pixels);
    /// The exact edge, in pixels, for an SVG covering `pixels`: used once an image is drawn at
    /// the same size two draws in a row, so a still image is drawn unscaled (scaling a full-screen
    /// raster in software costs more than the rest of the frame).
    static int ExactSvgRasterSize(float pixels);

    /// The renderer must outlive the canvas.
    explicit SdlCanvas(SDL_Renderer& renderer);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    /// Clears with the background and draws every item in order. Does not present. Items of the
    /// static layer that have been the same two frames in a row, and that no item drawn before
    /// them overlaps, are kept as one picture of the screen's size: the picture is copied first,
    /// then the other items are drawn in order over it, while those items stay so. Items that lie
    /// off the screen, or wholly under an opaque quad above them, are left out. Either way every
    /// pixel comes out as drawing each item in order would make it. When the renderer loses its
    /// target textures (or its device) the picture (and the other textures) are made again.
    void Draw(const RenderList& frame);
    /// Whether the static layer may be kept as a picture (on by default); off, it is drawn
    /// directly every frame, which tests compare the picture with.
    void SetStaticLayerPicture(bool on) {
        mLayersOn = on;
        mLayer = {};
        mPrevious = {};
    }
    const Stats& GetStats() const { return mStats; }
    /// What the last Draw painted, in pixels of the renderer's output.
    const FillStats& LastFill() const { return mFill; }

private:
    using TexturePtr = std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)>;

    /// A decoded image or rasterised SVG.
    struct CachedImage {
        TexturePtr mTexture{nullptr, &SDL_DestroyTexture};
        int mWidth = 0; ///< texels
        int mHeight = 0;
        /// Where the texels that are not fully transparent lie, in runs of square tiles along each
        /// row of tiles; empty when every tile has one (or that is not known).
        std::vector<SDL_Rect> mShown;
    };

    /// A rendered text block: glyphs plus an outline margin on every side, in texels.
    struct TextTexture {
        TexturePtr mTexture{nullptr, &SDL_DestroyTexture};
        int mWidth = 0; ///< whole texture, margins included
        int mHeight = 0;
        int mMargin = 0;      ///< outline thickness around the block
        int mBlockWidth = 0;  ///< widest line
        int mBlockHeight = 0; ///< all lines, from the first line's top to the last line's bottom
    };

    /// A pixel rectangle, from the reference screen's corner on the target: [mLeft, mRight) x [mTop, mBottom).
    struct PixelBox {
        float mLeft = 0.0f;
        float mTop = 0.0f;
        float mRight = 0.0f;
        float mBottom = 0.0f;
        bool Empty() const { return !(mLeft < mRight && mTop < mBottom); }
        float Area() const { return Empty() ? 0.0f : (mRight - mLeft) * (mBottom - mTop); }
        PixelBox Within(const PixelBox& o) const {
            return {std::max(mLeft, o.mLeft), std::max(mTop, o.mTop), std::min(mRight, o.mRight),
                    std::min(mBottom, o.mBottom)};
        }
        bool Holds(const PixelBox& o) const {
            return o.mLeft >= mLeft && o.mRight <= mRight && o.mTop >= mTop && o.mBottom <= mBottom;
        }
    };
    /// A text as it is drawn: its texture and where the texture goes (logical pixels).
    struct PlacedText {
        TextTexture* mRendered = nullptr;
        SDL_FRect mTarget{};
        SDL_FPoint mCenter{}; ///< the box centre, which a turned text turns about
    };
    /// The static layer's picture and the items it shows.
    struct Layer {
        TexturePtr mTexture{nullptr, &SDL_DestroyTexture};
        float mScaleX = 0.0f;
        float mScaleY = 0.0f;
        Color mBackground;
        std::vector<DrawItem> mItems;
        TexturePtr mBase{nullptr, &SDL_DestroyTexture}; ///< the frame's first items, which the picture is drawn on
        std::vector<DrawItem> mBaseItems;
    };
    /// The static items of the frame before: for each, the frames it had been the same and clear
    /// of what was drawn directly before it, the frames it must be so to join the picture, and
    /// whether the picture showed it.
    struct Leading {
        Color mBackground;
        std::vector<DrawItem> mItems;
        std::vector<int> mAge;
        std::vector<int> mNeed;
        std::vector<char> mShown;
    };

    /// Draws the items of the pass (pass[i] != 0) that are not hidden, in order.
    void DrawItems(const RenderList& frame, const std::vector<char>& pass);
    /// Marks in mSteady the static items that are the same as one of the frame before (mMatched:
    /// which).
    void FindSteady(const RenderList& frame);
    /// Whether item i (its reach, or the parts of it that show) shares a pixel with one of the boxes.
    bool Overlaps(const std::vector<PixelBox>& boxes, std::size_t i) const;
    /// How many items the picture shows this frame (drawn anew when it no longer fits the frame,
    /// or when it could hold more of it and has for two frames), taken out of mDirect; 0: none,
    /// everything is drawn directly.
    std::size_t ShowLayer(const RenderList& frame);
    /// A texture of the screen's size to draw into; false (logged once) when there is none.
    bool MakeTarget(TexturePtr& texture);
    /// Draws the items of the pass into `target`, on a copy of `under` or, when that is null,
    /// on the background; false (logged once, the picture given up) when it cannot be drawn into.
    bool DrawInto(SDL_Texture* target, const RenderList& frame, const std::vector<char>& pass, SDL_Texture* under);
    /// Marks in mHidden the items of the pass (pass[i] != 0) that would change no pixel that
    /// shows: off the screen or their clip, or wholly under an opaque quad of the pass drawn
    /// after them. Returns whether any of the background shows through what is left.
    bool PlanHidden(const RenderList& frame, const std::vector<char>& pass);
    /// Notes lost target textures and devices (an SDL event watch; any thread).
    static int WatchEvents(void* canvas, SDL_Event* event);
    /// Every pixel the item may write (within the screen and its clip); empty when it writes none;
    /// none when that cannot be told.
    /// An unturned image's pixels may be written only where its raster (`rasterSize` for an SVG)
    /// has a pixel that is not fully transparent: `parts` gets those places, when the raster is
    /// loaded and some of it is clear, and the reach is the box around them.
    std::optional<PixelBox> Reach(const DrawItem& item, int rasterSize, std::vector<PixelBox>& parts);
    /// Adds where item i may write to `boxes`: the parts of it that show, or its reach.
    void AddReach(std::vector<PixelBox>& boxes, std::size_t i) const;
    /// The pixels the item surely replaces whatever was below; none when it is not opaque.
    std::optional<PixelBox> Cover(const DrawItem& item) const;
    /// The edge of the raster an SVG quad is drawn with this frame (0: no SVG is looked up),
    /// from the sizes the file was shown at before; called for every item in order.
    int RasterFor(const DrawQuad& quad);
    std::optional<PlacedText> PlaceText(const DrawText& text);
    void DrawQuadItem(const DrawQuad& quad, int rasterSize);
    void DrawTextItem(const DrawText& text);
    void DrawStripItem(const DrawStrip& strip);
    void FillQuad(const DrawQuad& quad, SDL_Color color, SDL_BlendMode blend);

    /// `box` (output pixels) cut down to the clip rectangle `clip` (logical pixels).
    SDL_FRect Within(const SDL_FRect& box, const SDL_Rect& clip) const;
    /// Adds a clear of the whole output (or render target) to the frame's fill.
    void CountClear(int width, int height);
    /// Adds a copy or fill of `rect` (logical pixels), turned by `degrees` about `pivot`, within mCountBox.
    void CountRect(const SDL_FRect& rect, double degrees, SDL_FPoint pivot);
    /// Adds the area of the polygon (logical pixels, four corners at most) within mCountBox.
    void CountPolygon(const SDL_FPoint* corners, std::size_t count);

    /// The texture of an image (an SVG rasterised with its longer side `rasterSize`); null
    /// (logged once) when the file cannot be read.
    const CachedImage* ImageTexture(const std::string& file, int rasterSize);
    /// Copies only the runs of the image's tiles that show, when the image is unturned and
    /// copied texel for texel onto whole pixels (the pixels are those of copying all of it);
    /// false, nothing drawn, otherwise.
    bool CopyShownRuns(const CachedImage& image, const SDL_FRect& target, SDL_BlendMode blend);
    TextTexture* TextTextureFor(const DrawText& text, int pixelSize);
    /// Logs a problem with a file once, then stays quiet about it.
    void ReportOnce(const std::string& subject, const std::string& line) { mFonts.ReportOnce(subject, line); }

    FontBook mFonts; ///< declared first: it outlives every text texture
    SDL_Renderer& mRenderer;
    float mPixelsPerUnit = 1.0f; ///< target pixels per reference unit in the frame being drawn
    LruCache<CachedImage> mImages;
    LruCache<TextTexture> mTexts;
    std::unordered_set<std::string> mFailedFiles;
    std::unordered_map<std::string, int> mLastSvgSize; ///< per SVG: the exact size it was last shown at
    std::unordered_set<std::string> mExactRasters;     ///< SVG and exact size pairs shown steady before
    std::vector<int> mRaster;                          ///< per item of the frame: its SVG raster's edge
    Stats mStats;
    float mScaleX = 1.0f;   ///< output pixels per logical pixel, across
    float mScaleY = 1.0f;   ///< and down
    SDL_FRect mScreenBox{}; ///< the reference screen in output pixels, from the viewport's corner
    SDL_FRect mCountBox{};  ///< where the draw call being counted can write: the screen within the clip
    double mFilled = 0.0;   ///< pixels written so far in this frame
    FillStats mFill;
    std::unordered_map<std::string, bool>
        mOpaqueFiles;                            ///< per image: every raster made so far had no see-through pixel
    std::vector<char> mHidden;                   ///< per item of the frame: left out
    std::vector<std::optional<PixelBox>> mReach; ///< per item of the frame: the pixels it may write
    std::vector<std::vector<PixelBox>> mParts;   ///< per item: where within its reach, when not all of it
    std::vector<char> mDirect;                   ///< per item of the frame: drawn on the screen, not in the picture
    std::vector<char> mSteady;                   ///< per item: static and the same as in the frame before
    std::vector<std::size_t> mMatched;           ///< per steady item: its place among the static items before
    std::vector<char> mHeld;                     ///< per item: one the picture may hold
    std::vector<char> mPass;                     ///< per item: drawn into the texture being made
    std::vector<SDL_FRect> mRuns;                ///< the runs of an image being copied, in logical pixels
    std::vector<char> mShown;                    ///< per item: one the picture shows
    std::vector<char> mWasShown;                 ///< per item: one the picture showed in the frame before
    std::vector<int> mAge;                       ///< per item: frames it has been the same and clear
    std::vector<int> mNeed;                      ///< per item: frames it must be so to join the picture
    std::vector<PixelBox> mDrawnBefore;          ///< reach of the items drawn directly so far
    bool mLayersOn = true;
    Layer mLayer;
    Leading mPrevious;
    std::atomic<bool> mTargetsLost{false};
    std::atomic<bool> mDeviceLost{false};
};

} // namespace engine
