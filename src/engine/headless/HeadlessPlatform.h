#pragma once

#include "engine/Backend.h"
#include "engine/FolderShareSheet.h"
#include "engine/TextInput.h"
#include "engine/headless/HeadlessAudio.h"
#include "engine/sdl/SdlSurfaceRenderer.h"

#include <string>
#include <vector>

namespace engine {

/// A machine with no window and no sound: input is pushed in by the caller, time steps exactly
/// 1/60 s per frame without waiting, sounds are only recorded, and screenshots are rendered in
/// software, and text is measured with the screenshots' fonts. Runs are repeatable and as fast as the game logic
/// allows.
class HeadlessPlatform : public Platform {
public:
    static constexpr float cFrameSeconds = 1.0f / 60.0f;

    /// Queues an event for the next PollEvents.
    void Push(const InputEvent& event) { mQueued.push_back(event); }
    std::vector<InputEvent> PollEvents() override;
    /// Draws nothing on Present; SDL is first touched by the first screenshot.
    Renderer& GetRenderer() override { return mRenderer; }
    AudioDevice& GetAudio() override { return mAudio; }
    /// SDL_ttf with the fonts of the screenshots; they are opened at the first measurement.
    TextMeasurer* GetTextMeasurer() override { return &mMeasurer; }
    /// Shares into the folder "share" of the data folder (FolderShareSheet).
    ShareSheet* GetShareSheet() override { return &mShareSheet; }
    HeadlessAudio& GetHeadlessAudio() { return mAudio; }
    /// A keyboard with nothing behind it: the script commands `type` and `enter` feed it.
    TextInput* GetTextInput() override { return &mTextInput; }
    /// A phone unless told otherwise (SetHasKeyboard): the game shows no key hints.
    bool HasKeyboard() const override { return mHasKeyboard; }
    void SetHasKeyboard(bool has) { mHasKeyboard = has; }
    bool IsHeadless() const override { return true; }
    /// Returns cFrameSeconds at once, whatever the rate, and moves the audio clock by it.
    float WaitForNextFrame(int targetFrameRate) override;
    /// Writes the alert to the log as an error line "title: text" and keeps it.
    void ShowAlert(const std::string& title, const std::string& text) override;
    const std::vector<std::string>& Alerts() const { return mAlerts; }

private:
    std::vector<std::string> mAlerts;
    std::vector<InputEvent> mQueued;
    bool mHasKeyboard = false;
    HeadlessAudio mAudio;
    TextInput mTextInput;
    SdlSurfaceRenderer mRenderer;
    SdlTextMeasurer mMeasurer;
    FolderShareSheet mShareSheet;
};

} // namespace engine
