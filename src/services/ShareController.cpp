/*
 * Captures the screen, hands text, link and picture to the engine's share sheet and tells the
 * player how it went. The routine and both share buttons end in Open, which records a successful
 * share and shows a notice for either outcome. Only the routine waits for a new picture; B_Take
 * just asks for a capture and returns.
 */
#include "services/ShareController.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "foundation/GameText.h"
#include "services/ServicesAssets.h"

#include <system_error>

#ifndef RAILYARD_STORE_URL
#define RAILYARD_STORE_URL "https://railyard.example/store"
#endif

namespace fs = std::filesystem;

std::string ShareController::imagePath() const { return (GetEngine().DataFolder() / cImageFile).string(); }

std::string ShareController::ShareText() const { return GameText("share.text"); }

std::string ShareController::ShareURL() const { return RAILYARD_STORE_URL; }

void ShareController::Share() { StartRoutine(_Share()); }

engine::Routine ShareController::_Share() {
    const fs::path path = imagePath();
    std::error_code error;
    // The old picture has to go first, or the wait below would end at once on it. The error code
    // form keeps a failed removal from throwing.
    fs::remove(path, error);
    GetEngine().CaptureScreenshot(cImageFile);
    while (!fs::exists(path, error)) {
        co_await engine::WaitFrames{1};
    }
    Open(path);
}

void ShareController::B_Take() { GetEngine().CaptureScreenshot(cImageFile); }

// The empty path stands for no picture.
void ShareController::B_Share() { Open({}); }

void ShareController::B_ShareImage() { Open(imagePath()); }

void ShareController::Open(const fs::path& image) {
    const engine::ShareSheet::Result result = GetEngine().Share(ShareText(), ShareURL(), image);
    if (result.mShared) {
        ++mShares;
        mWritten.insert(mWritten.end(), result.mFiles.begin(), result.mFiles.end());
        engine::Log::Info("シェア");
    } else {
        engine::Log::Error("シェア失敗: " + result.mError);
    }
    ShowNotice(result.mShared);
}

void ShareController::ShowNotice(bool shared) {
    engine::Engine& engine = GetEngine();
    // A newer share replaces the notice of the one before.
    if (engine::SceneObject* old = engine.FindObject(cNoticeName)) {
        engine.Destroy(*old);
    }
    engine::SceneObject* canvas = engine.FindObject("Canvas");
    // Without a canvas only the notice is left out; Open has already recorded the result of the
    // share.
    if (canvas == nullptr) {
        return;
    }
    // Made last under the canvas, so it lies above the window it was shared from; it takes no touches.
    engine::Image& plate = engine::Layout::Picture(
        *canvas, cNoticeName, shared ? ServicesAssets::cShareNoticeSprite : ServicesAssets::cShareFailedSprite,
        {0.0f, -760.0f}, {820.0f, 150.0f});
    plate.mPreserveAspect = false;
    // The text keeps clear of the tick at the plate's left end.
    engine::Label& text =
        engine::Layout::Text(plate.Object(), "Text", shared ? GameText("share.saved") : GameText("share.failed"), 50.0f,
                             engine::Color::White(), {50.0f, 0.0f}, {640.0f, 110.0f});
    text.mBold = true;
    text.mShrinkToFit = true;
    text.mOutline = engine::Color::Hex(0x10204a, 0.9f);
    // The notice goes after 2.5 seconds, unless a newer share removes it sooner.
    engine.Destroy(plate.Object(), cNoticeSeconds);
}
