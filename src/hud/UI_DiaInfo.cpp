/*
 * Writes the medal count as plain digits; until SetLabel is called, values are dropped.
 */
#include "hud/UI_DiaInfo.h"

#include "engine/Label.h"

#include <string>

void UI_DiaInfo::SetLabel(engine::Label& value) { mDiaValue.Reset(&value); }

void UI_DiaInfo::SetDiaValue(std::int32_t value) {
    if (engine::Label* label = mDiaValue.Get()) {
        label->mText = std::to_string(value);
    }
}
