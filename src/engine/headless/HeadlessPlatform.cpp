#include "engine/headless/HeadlessPlatform.h"

#include <utility>

namespace engine {

std::vector<InputEvent> HeadlessPlatform::PollEvents() { return std::exchange(mQueued, {}); }

float HeadlessPlatform::WaitForNextFrame(int /*targetFrameRate*/) {
    mAudio.Advance(cFrameSeconds);
    return cFrameSeconds;
}

} // namespace engine
