/*
 * Writes the coin count into its label and starts a pulse that the frame step advances through
 * StepPulse.
 */
#include "hud/UI_Info.h"

#include "engine/Label.h"
#include "foundation/StringFormat.h"
#include "hud/Pulse.h"

#include <string>

void UI_Info::SetLabel(engine::Label& coin) { mCoin.Reset(&coin); }

void UI_Info::SetCoinInfo(std::int32_t param) {
    if (engine::Label* label = mCoin.Get()) {
        // Cast to unsigned, -1 would become 18446744073709551615.
        label->mText = param < 0 ? std::to_string(param) : StringFormat::GroupDigits(static_cast<std::uint64_t>(param));
    }
    mState = eScaleState::UP;
}

void UI_Info::OnFrame() {
    if (engine::Label* label = mCoin.Get()) {
        StepPulse(label->Transform(), mState);
    }
}
