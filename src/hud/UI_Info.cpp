/*
 * Shows a number as plain digits and restarts the pulse at every set, changed or not.
 */
#include "hud/UI_Info.h"

#include "engine/Label.h"
#include "hud/Pulse.h"

#include <string>

void UI_Info::SetLabel(engine::Label& coin) { mCoin.Reset(&coin); }

void UI_Info::SetCoinInfo(std::int32_t param) {
    if (engine::Label* label = mCoin.Get()) {
        label->mText = std::to_string(param);
    }
    mState = eScaleState::UP;
}

void UI_Info::OnFrame() {
    if (engine::Label* label = mCoin.Get()) {
        // The default peak of 1.3 takes nine frames up from scale 1.
        StepPulse(label->Transform(), mState);
    }
}
