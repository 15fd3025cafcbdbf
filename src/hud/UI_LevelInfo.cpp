#include "hud/UI_LevelInfo.h"

#include "engine/Label.h"
#include "engine/Slider.h"
#include "foundation/StringFormat.h"

#include <string>

void UI_LevelInfo::SetLayout(engine::Label& rank, engine::Label& exp, engine::Slider& gauge) {
    mRankValue.Reset(&rank);
    mExpValue.Reset(&exp);
    mExpSlider.Reset(&gauge);
}

void UI_LevelInfo::SetRankValue(std::int32_t rank) {
    if (engine::Label* label = mRankValue.Get()) {
        label->mText = std::to_string(rank);
    }
}

void UI_LevelInfo::SetExpValue(std::uint64_t exp, std::uint64_t expMax, std::uint64_t expMaxAgo) {
    if (engine::Label* label = mExpValue.Get()) {
        // Shortened as amounts are: the last ranks ask for billions.
        label->mText = StringFormat::FormatCoinNotFloat(exp) + "/" + StringFormat::FormatCoinNotFloat(expMax);
    }
    // Signed differences: at the last rank the experience may pass the gauge's end.
    mGaugeMax = static_cast<float>(static_cast<double>(expMax) - static_cast<double>(expMaxAgo));
    mNowExpValue = static_cast<float>(static_cast<double>(exp) - static_cast<double>(expMaxAgo));
    SetExpGauge();
}

void UI_LevelInfo::SetExpGauge() {
    if (engine::Slider* gauge = mExpSlider.Get()) {
        // A rank without a span (the last one) shows a full gauge rather than a division by zero.
        gauge->SetValue(mGaugeMax > 0.0f ? mNowExpValue / mGaugeMax : 1.0f);
    }
}
