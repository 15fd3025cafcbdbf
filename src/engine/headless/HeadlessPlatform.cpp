/*
 * Hands queued input out once, leaving the queue empty, and moves the audio clock by the same
 * fixed step that each frame wait returns.
 */
#include "engine/headless/HeadlessPlatform.h"

#include "engine/Log.h"

#include <utility>

namespace engine {

std::vector<InputEvent> HeadlessPlatform::PollEvents() { return std::exchange(mQueued, {}); }

float HeadlessPlatform::WaitForNextFrame(int /*targetFrameRate*/) {
    mAudio.Advance(cFrameSeconds);
    return cFrameSeconds;
}

void HeadlessPlatform::ShowAlert(const std::string& title, const std::string& text) {
    mAlerts.push_back(title + ": " + text);
    Log::Error(mAlerts.back());
}

} // namespace engine
