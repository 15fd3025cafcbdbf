#include "engine/sdl/FontLocator.h"

#include "engine/sdl/LazyLibraries.h"

#include <memory>

namespace engine {

namespace {

using ConfigPtr = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;
using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
using FontSetPtr = std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)>;

const FcChar8* AsFc(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

/// Characters every Japanese text of the game needs: kana of both kinds, punctuation and common
/// kanji. Fontconfig's own Japanese coverage test asks for rare kanji that fonts made for
/// everyday text (M PLUS among them) leave out, so it would turn such fonts down.
constexpr char32_t cJapaneseSample[] = {U'あ', U'ア', U'ー', U'！', U'。', U'鉄', U'道',
                                        U'獲', U'得', U'電', U'車', U'図', U'鑑'};

bool CoversJapanese(FcPattern* font) {
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch || !characters) {
        return false;
    }
    for (char32_t c : cJapaneseSample) {
        if (!FcCharSetHasChar(characters, static_cast<FcChar32>(c))) {
            return false;
        }
    }
    return true;
}

bool IsScalable(FcPattern* font) {
    FcBool scalable = FcFalse;
    return !(FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable);
}

/// True when the font is scalable (bitmap fonts cannot be drawn at any size) and its character
/// set covers the language, which FcFontSort alone does not promise: it also returns fallbacks.
bool IsUsable(FcPattern* font, const std::string& language) {
    if (!IsScalable(font)) {
        return false;
    }
    if (language == "ja" && CoversJapanese(font)) {
        return true;
    }
    FcLangSet* languages = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &languages) != FcResultMatch) {
        return false;
    }
    return FcLangSetHasLang(languages, AsFc(language)) == FcLangEqual;
}

FontLocator::Face FaceOf(FcPattern* font) {
    FontLocator::Face face;
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file) {
        face.mFile = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) {
            face.mIndex = index;
        }
    }
    return face;
}

/// The best installed font for the pattern that covers the language, sorted by fontconfig's
/// own preferences (the user's configured sans-serif first).
FcPattern* BestMatch(FcConfig* config, FcPattern* pattern, const std::string& language, FontSetPtr& keep) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    keep.reset(FcFontSort(config, pattern, FcFalse, nullptr, &result));
    if (!keep) {
        return nullptr;
    }
    for (int i = 0; i < keep->nfont; ++i) {
        if (IsUsable(keep->fonts[i], language)) {
            return keep->fonts[i];
        }
    }
    return nullptr;
}

/// The face of `family` nearest to `weight` that covers the language; not found when the
/// family is not installed (fontconfig then offers other families, which are refused here).
FontLocator::Face FamilyFace(FcConfig* config, const char* family, int weight, const std::string& language) {
    PatternPtr pattern(FcPatternCreate(), &FcPatternDestroy);
    if (!pattern) {
        return {};
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FontSetPtr set(nullptr, &FcFontSetDestroy);
    FcPattern* found = BestMatch(config, pattern.get(), language, set);
    FcChar8* foundFamily = nullptr;
    int foundWeight = -1;
    if (!found || FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) != FcResultMatch || !foundFamily ||
        FcStrCmpIgnoreCase(foundFamily, reinterpret_cast<const FcChar8*>(family)) != 0 ||
        FcPatternGetInteger(found, FC_WEIGHT, 0, &foundWeight) != FcResultMatch || foundWeight != weight) {
        return {};
    }
    return FaceOf(found);
}

/// The installed face of `family` nearest to `weight`, whatever it covers; not found when the
/// family is not installed. `color` and `bitmap` tell what kind of face it is.
FontLocator::Face AnyFace(FcConfig* config, const char* family, int weight, bool* color, bool* bitmap) {
    PatternPtr pattern(FcPatternCreate(), &FcPatternDestroy);
    if (!pattern) {
        return {};
    }
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    FontSetPtr set(FcFontSort(config, pattern.get(), FcFalse, nullptr, &result), &FcFontSetDestroy);
    if (!set || set->nfont == 0) {
        return {};
    }
    FcPattern* found = set->fonts[0];
    FcChar8* foundFamily = nullptr;
    if (FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) != FcResultMatch || !foundFamily ||
        FcStrCmpIgnoreCase(foundFamily, reinterpret_cast<const FcChar8*>(family)) != 0) {
        return {};
    }
    if (color != nullptr) {
        FcBool colored = FcFalse;
        *color = FcPatternGetBool(found, FC_COLOR, 0, &colored) == FcResultMatch && colored;
    }
    if (bitmap != nullptr) {
        // Colour bitmap faces call themselves scalable (FreeType scales their bitmaps) but have
        // no outlines.
        FcBool outline = FcTrue;
        *bitmap = !IsScalable(found) || (FcPatternGetBool(found, FC_OUTLINE, 0, &outline) == FcResultMatch && !outline);
    }
    if (weight >= FC_WEIGHT_DEMIBOLD) {
        int foundWeight = FC_WEIGHT_REGULAR;
        if (FcPatternGetInteger(found, FC_WEIGHT, 0, &foundWeight) != FcResultMatch ||
            foundWeight < FC_WEIGHT_DEMIBOLD) {
            return {}; // the family has no bold: it is emboldened when drawn
        }
    }
    return FaceOf(found);
}

bool SameFace(const FontLocator::Face& a, const FontLocator::Face& b) {
    return a.mFile == b.mFile && a.mIndex == b.mIndex;
}

/// The first installed family of each fallback group, in order, leaving out faces already in use.
std::vector<FontLocator::Fallback> FindFallbacks(FcConfig* config, const FontLocator::Faces& primary) {
    std::vector<FontLocator::Fallback> fallbacks;
    for (const auto& group : FontLocator::cFallbackFamilies) {
        for (const char* family : group) {
            if (family == nullptr) {
                break;
            }
            FontLocator::Fallback fallback;
            fallback.mRegular = AnyFace(config, family, FC_WEIGHT_MEDIUM, &fallback.mColor, &fallback.mBitmap);
            if (!fallback.mRegular.Found()) {
                continue;
            }
            if (!SameFace(fallback.mRegular, primary.mRegular)) {
                fallback.mBold = AnyFace(config, family, FC_WEIGHT_EXTRABOLD, nullptr, nullptr);
                if (SameFace(fallback.mBold, fallback.mRegular)) {
                    fallback.mBold = {};
                }
                fallbacks.push_back(std::move(fallback));
            }
            break;
        }
    }
    return fallbacks;
}

/// The face the text is set in, regular and bold.
FontLocator::Faces FindPrimary(FcConfig* config, const std::string& language) {
    FontLocator::Faces faces;
    const char* cFamily = FontLocator::cFamily;
    // Plain labels in Medium, bold ones in ExtraBold: Regular looks thin over the game's art.
    faces.mRegular = FamilyFace(config, cFamily, FC_WEIGHT_MEDIUM, language);
    faces.mBold = FamilyFace(config, cFamily, FC_WEIGHT_EXTRABOLD, language);
    if (faces.mRegular.Found() && faces.mBold.Found()) {
        return faces;
    }
    faces = {};

    const std::string query = "sans-serif:lang=" + language;
    PatternPtr regularPattern(FcNameParse(AsFc(query)), &FcPatternDestroy);
    FontSetPtr regularSet(nullptr, &FcFontSetDestroy);
    FcPattern* regular = regularPattern ? BestMatch(config, regularPattern.get(), language, regularSet) : nullptr;
    if (!regular) {
        return faces;
    }
    faces.mRegular = FaceOf(regular);

    // The bold face must come from the same family; a bold of another family would make bold
    // words look like a different typeface, worse than synthesised emboldening.
    FcChar8* family = nullptr;
    if (FcPatternGetString(regular, FC_FAMILY, 0, &family) != FcResultMatch || !family) {
        return faces;
    }
    PatternPtr boldPattern(FcPatternCreate(), &FcPatternDestroy);
    if (!boldPattern) {
        return faces;
    }
    FcPatternAddString(boldPattern.get(), FC_FAMILY, family);
    FcPatternAddInteger(boldPattern.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
    FontSetPtr boldSet(nullptr, &FcFontSetDestroy);
    FcPattern* bold = BestMatch(config, boldPattern.get(), language, boldSet);
    if (!bold) {
        return faces;
    }
    int weight = FC_WEIGHT_REGULAR;
    FcChar8* boldFamily = nullptr;
    const bool heavy =
        FcPatternGetInteger(bold, FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_DEMIBOLD;
    const bool sameFamily = FcPatternGetString(bold, FC_FAMILY, 0, &boldFamily) == FcResultMatch && boldFamily &&
                            FcStrCmpIgnoreCase(boldFamily, family) == 0;
    if (heavy && sameFamily) {
        faces.mBold = FaceOf(bold);
    }
    return faces;
}

} // namespace

FontLocator::Faces FontLocator::Find(std::string_view language) {
    // A configuration of our own rather than fontconfig's process-wide current one.
    ConfigPtr config(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
    if (!config) {
        return {};
    }
    Faces faces = FindPrimary(config.get(), std::string(language));
    if (faces.mRegular.Found()) {
        faces.mFallbacks = FindFallbacks(config.get(), faces);
    }
    return faces;
}

} // namespace engine
