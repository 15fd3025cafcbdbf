#include "hud/UI_DiaInfo.h"

#include "engine/Label.h"
#include "foundation/StringFormat.h"

#include <string>

void UI_DiaInfo::SetLabel(engine::Label& value) { mDiaValue.Reset(&value); }

void UI_DiaInfo::SetDiaValue(std::int32_t value) {
    if (engine::Label* label = mDiaValue.Get()) {
        // Shortened as amounts are: the counter has room for "999,999" or "2,147M", not for ten digits.
        label->mText =
            value < 0 ? std::to_string(value) : StringFormat::FormatCoinNotFloat(static_cast<std::uint64_t>(value));
    }
}
