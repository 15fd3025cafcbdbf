#include "engine/web/WebPlatform.h"

#include "engine/Log.h"
#include "engine/SessionRecorder.h"
#include "engine/web/WebDownload.h"

#include <SDL.h>
#include <emscripten.h>
#include <unicode/udata.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace engine {

namespace {

/// ICU's data as the page carries it: the break rules and emoji properties (web/icu-data.txt).
constexpr const char* cIcuDataFile = "/icu/icudt.dat";

/// Hands ICU its data, read into memory that lives as long as the program and is aligned as
/// ICU's tables need (a file mapped by the browser's file system may not be). Without it, text
/// is neither cut into characters nor broken into lines, and emoji are not told apart.
void LoadIcuData() {
    static std::vector<std::uint64_t> data;
    std::ifstream file(cIcuDataFile, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size <= 0) {
        Log::Error(std::string("ICU's data is missing: ") + cIcuDataFile);
        return;
    }
    data.resize((static_cast<std::size_t>(size) + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(data.data()), size);
    UErrorCode status = U_ZERO_ERROR;
    udata_setCommonData(data.data(), &status);
    if (!file || U_FAILURE(status)) {
        Log::Error(std::string("ICU's data cannot be used: ") + cIcuDataFile + ": " + u_errorName(status));
    }
}

} // namespace

std::unique_ptr<WebPlatform> WebPlatform::Create(int width, int height, std::string& error) {
    static const bool icuReady = (LoadIcuData(), true);
    (void)icuReady;
    SdlPlatform::Options options;
    options.mTitle = "Railyard";
    options.mWidth = width;
    options.mHeight = height;
    // The page letterboxes the canvas by its CSS size and keeps it following the window; SDL
    // follows the CSS size on each resize, its pixels the CSS size times the device's pixel ratio.
    options.mResizable = true;
    std::unique_ptr<SdlPlatform> sdl = SdlPlatform::Create(options, error);
    if (!sdl) {
        return nullptr;
    }
    return std::unique_ptr<WebPlatform>(new WebPlatform(std::move(sdl)));
}

WebPlatform::~WebPlatform() {
    if (sCurrent == this) {
        sCurrent = nullptr;
    }
}

WebPlatform::WebPlatform(std::unique_ptr<SdlPlatform> sdl) : mSdl(std::move(sdl)) {
    sCurrent = this;
    // The page's main pointer: "fine" for a mouse or a touchpad, "coarse" for a finger.
    mHasKeyboard =
        EM_ASM_INT({ return (window.matchMedia && window.matchMedia("(pointer: fine)").matches) ? 1 : 0; }) != 0;
}

std::vector<InputEvent> WebPlatform::PollEvents() {
    std::vector<InputEvent> events = mSdl->PollEvents();
    FollowTextInput();
    return events;
}

void WebPlatform::FollowTextInput() {
    const TextInput& input = *mSdl->GetTextInput();
    const int session = input.IsEditing() ? input.Session() : 0;
    if (session == mPageSession) {
        return;
    }
    mPageSession = session;
    if (session == 0) {
        EM_ASM({ Module.engineTextBox&& Module.engineTextBox.close(); });
        return;
    }
    // The field as fractions of the screen from its top left corner; the whole screen's lower
    // part when the session named no field.
    const Rect area = input.Area().value_or(Rect{{0.0f, -cReferenceHeight * 0.25f}, {cReferenceWidth, 120.0f}});
    const double left = area.Left() / cReferenceWidth + 0.5;
    const double top = 0.5 - area.Top() / cReferenceHeight;
    EM_ASM({ Module.engineTextBox&& Module.engineTextBox.open($0, $1, $2, $3); }, left, top,
           static_cast<double>(area.size.x / cReferenceWidth), static_cast<double>(area.size.y / cReferenceHeight));
}

void WebPlatform::AnnounceHidden() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_HIDDEN;
    event.window.windowID = SDL_GetWindowID(&mSdl->GetWindow());
    if (SDL_PushEvent(&event) < 0) {
        Log::Error(std::string("the page's hiding could not be told to the game: ") + SDL_GetError());
    }
}

float WebPlatform::WaitForNextFrame(int) { return mPacer.EndFrame(SdlPlatform::FramePacer::Clock::now()); }

bool WebPlatform::OfferDownload(const std::string& name, const std::string& bytes) {
    web::OfferDownload(name, bytes, "text/plain");
    return true;
}

} // namespace engine

namespace {

engine::TextInput* PageKeyboard() {
    engine::WebPlatform* platform = engine::WebPlatform::Current();
    engine::TextInput* input = platform != nullptr ? platform->GetTextInput() : nullptr;
    return input != nullptr && input->IsEditing() ? input : nullptr;
}

} // namespace

// The page's text box: text committed by a keyboard or an input method, the input method's
// unfinished text, and the keys that edit or end the session, as the SDL backend hands them on.
extern "C" {

EMSCRIPTEN_KEEPALIVE void engine_text_insert(const char* utf8) {
    if (engine::TextInput* input = PageKeyboard(); input != nullptr && utf8 != nullptr) {
        engine::SessionRecorder::NoteTyping(engine::SessionRecorder::eTyping::INSERT, utf8);
        input->SetComposition("");
        input->Insert(utf8);
    }
}

EMSCRIPTEN_KEEPALIVE void engine_text_compose(const char* utf8) {
    if (engine::TextInput* input = PageKeyboard(); input != nullptr && utf8 != nullptr) {
        input->SetComposition(utf8);
    }
}

/// 0: Backspace, 1: done (Return), 2: cancel (Escape).
EMSCRIPTEN_KEEPALIVE void engine_text_key(int key) {
    engine::TextInput* input = PageKeyboard();
    if (input == nullptr) {
        return;
    }
    switch (key) {
    case 0:
        engine::SessionRecorder::NoteTyping(engine::SessionRecorder::eTyping::BACKSPACE);
        input->Backspace();
        break;
    case 1:
        engine::SessionRecorder::NoteTyping(engine::SessionRecorder::eTyping::DONE);
        input->Finish();
        break;
    case 2:
        engine::SessionRecorder::NoteTyping(engine::SessionRecorder::eTyping::CANCEL);
        input->Cancel();
        break;
    default:
        break;
    }
}
}
