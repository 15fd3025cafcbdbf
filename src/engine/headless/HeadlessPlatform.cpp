#include "engine/headless/HeadlessPlatform.h"

#include "engine/Log.h"
#include "engine/SessionRecorder.h"

#include <utility>

namespace engine {

// A recording keeps the replay's clock in step by counting these frames.
static_assert(HeadlessPlatform::cFrameSeconds == SessionRecorder::cReplayFrameSeconds);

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
