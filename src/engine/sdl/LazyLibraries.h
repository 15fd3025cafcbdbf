#pragma once

// The SDL extension libraries (sound, fonts, images) and fontconfig are opened when first used,
// not when the program starts: a headless run plays no sound, draws nothing and measures no text
// unless it takes a screenshot, and loading these libraries (and the dozens they pull in) was
// most of its start-up. Include this header instead of theirs: each of their functions the
// engine calls becomes a call through a pointer looked up once, on its first call. A library
// that cannot be opened ends the program with one line, as a missing library at start would.

#ifdef __EMSCRIPTEN__
// The browser build links the libraries into the page, and there is no fontconfig: plain calls.
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#else
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstring>

namespace engine::lazy {

enum class Library { Mixer, Ttf, Fontconfig, Image };

/// The address of `name` in the library, opening it on first use; never null.
void* Symbol(Library library, const char* name);

template <class Function> Function As(void* address) {
    Function function;
    static_assert(sizeof function == sizeof address);
    std::memcpy(&function, &address, sizeof function);
    return function;
}

} // namespace engine::lazy

// A function lvalue: calls, &name and decltype(&name) work as with the declared function.
#define RAILYARD_LAZY(library, name)                                                                                   \
    (*[] {                                                                                                             \
        static const auto function =                                                                                   \
            ::engine::lazy::As<decltype(&::name)>(::engine::lazy::Symbol(::engine::lazy::Library::library, #name));    \
        return function;                                                                                               \
    }())

#define Mix_AllocateChannels RAILYARD_LAZY(Mixer, Mix_AllocateChannels)
#define Mix_CloseAudio RAILYARD_LAZY(Mixer, Mix_CloseAudio)
#define Mix_FreeChunk RAILYARD_LAZY(Mixer, Mix_FreeChunk)
#define Mix_HaltChannel RAILYARD_LAZY(Mixer, Mix_HaltChannel)
#define Mix_Init RAILYARD_LAZY(Mixer, Mix_Init)
#define Mix_LoadWAV RAILYARD_LAZY(Mixer, Mix_LoadWAV)
#define Mix_OpenAudio RAILYARD_LAZY(Mixer, Mix_OpenAudio)
#define Mix_PlayChannel RAILYARD_LAZY(Mixer, Mix_PlayChannel)
#define Mix_Playing RAILYARD_LAZY(Mixer, Mix_Playing)
#define Mix_Quit RAILYARD_LAZY(Mixer, Mix_Quit)
#define Mix_Volume RAILYARD_LAZY(Mixer, Mix_Volume)
#define TTF_CloseFont RAILYARD_LAZY(Ttf, TTF_CloseFont)
#define TTF_FontAscent RAILYARD_LAZY(Ttf, TTF_FontAscent)
#define TTF_FontFaceFamilyName RAILYARD_LAZY(Ttf, TTF_FontFaceFamilyName)
#define TTF_FontFaceStyleName RAILYARD_LAZY(Ttf, TTF_FontFaceStyleName)
#define TTF_FontHeight RAILYARD_LAZY(Ttf, TTF_FontHeight)
#define TTF_FontLineSkip RAILYARD_LAZY(Ttf, TTF_FontLineSkip)
#define TTF_GetFontStyle RAILYARD_LAZY(Ttf, TTF_GetFontStyle)
#define TTF_GlyphIsProvided32 RAILYARD_LAZY(Ttf, TTF_GlyphIsProvided32)
#define TTF_Init RAILYARD_LAZY(Ttf, TTF_Init)
#define TTF_OpenFontIndex RAILYARD_LAZY(Ttf, TTF_OpenFontIndex)
#define TTF_OpenFontIndexRW RAILYARD_LAZY(Ttf, TTF_OpenFontIndexRW)
#define TTF_Quit RAILYARD_LAZY(Ttf, TTF_Quit)
#define TTF_RenderUTF8_Blended RAILYARD_LAZY(Ttf, TTF_RenderUTF8_Blended)
#define TTF_SetFontOutline RAILYARD_LAZY(Ttf, TTF_SetFontOutline)
#define TTF_SetFontStyle RAILYARD_LAZY(Ttf, TTF_SetFontStyle)
#define TTF_SizeUTF8 RAILYARD_LAZY(Ttf, TTF_SizeUTF8)
#define TTF_WasInit RAILYARD_LAZY(Ttf, TTF_WasInit)
#define FcCharSetHasChar RAILYARD_LAZY(Fontconfig, FcCharSetHasChar)
#define FcConfigDestroy RAILYARD_LAZY(Fontconfig, FcConfigDestroy)
#define FcConfigSubstitute RAILYARD_LAZY(Fontconfig, FcConfigSubstitute)
#define FcDefaultSubstitute RAILYARD_LAZY(Fontconfig, FcDefaultSubstitute)
#define FcFontSetDestroy RAILYARD_LAZY(Fontconfig, FcFontSetDestroy)
#define FcFontSort RAILYARD_LAZY(Fontconfig, FcFontSort)
#define FcInitLoadConfigAndFonts RAILYARD_LAZY(Fontconfig, FcInitLoadConfigAndFonts)
#define FcLangSetHasLang RAILYARD_LAZY(Fontconfig, FcLangSetHasLang)
#define FcNameParse RAILYARD_LAZY(Fontconfig, FcNameParse)
#define FcPatternAddBool RAILYARD_LAZY(Fontconfig, FcPatternAddBool)
#define FcPatternAddInteger RAILYARD_LAZY(Fontconfig, FcPatternAddInteger)
#define FcPatternAddString RAILYARD_LAZY(Fontconfig, FcPatternAddString)
#define FcPatternCreate RAILYARD_LAZY(Fontconfig, FcPatternCreate)
#define FcPatternDestroy RAILYARD_LAZY(Fontconfig, FcPatternDestroy)
#define FcPatternGetBool RAILYARD_LAZY(Fontconfig, FcPatternGetBool)
#define FcPatternGetCharSet RAILYARD_LAZY(Fontconfig, FcPatternGetCharSet)
#define FcPatternGetInteger RAILYARD_LAZY(Fontconfig, FcPatternGetInteger)
#define FcPatternGetLangSet RAILYARD_LAZY(Fontconfig, FcPatternGetLangSet)
#define FcPatternGetString RAILYARD_LAZY(Fontconfig, FcPatternGetString)
#define FcStrCmpIgnoreCase RAILYARD_LAZY(Fontconfig, FcStrCmpIgnoreCase)
#define IMG_Load RAILYARD_LAZY(Image, IMG_Load)
#define IMG_LoadSizedSVG_RW RAILYARD_LAZY(Image, IMG_LoadSizedSVG_RW)
#endif
