#include "hud/UI_CoinInfo.h"

#include "engine/Label.h"
#include "foundation/GameText.h"
#include "foundation/StringFormat.h"
#include "hud/Pulse.h"

#include <algorithm>

void UI_CoinInfo::SetLabels(engine::Label& coin, engine::Label& average) {
    mCoin.Reset(&coin);
    mAverage.Reset(&average);
}

void UI_CoinInfo::OnFirstFrame() {
    SetDisplay();
    mState = eScaleState::UP;
}

void UI_CoinInfo::ShowCoin(std::uint64_t coin) {
    mCoinNowValue = mCoinMinValue = mCoinValue = coin;
    SetDisplay();
}

void UI_CoinInfo::SetCoinInfo(std::uint64_t param, bool /*New*/) {
    if (mCoinValue < param) {
        mCoinValue = param;
        mCoinMinValue = mCoinNowValue;
    } else {
        mCoinValue = mCoinNowValue = mCoinMinValue = param;
        SetDisplay();
    }
    mState = eScaleState::UP;
}

void UI_CoinInfo::SetDisplay() {
    engine::Label* label = mCoin.Get();
    if (label == nullptr) {
        return;
    }
    // Rising, the figure changes every frame but its text only when a shown digit does.
    const std::uint64_t key = StringFormat::FormatCoinKey(mCoinNowValue);
    if (mCoinKeyShown == key && mCoinLabel == label && label->mText == mCoinText) {
        return;
    }
    mCoinText = StringFormat::FormatCoin(mCoinNowValue);
    label->mText = mCoinText;
    mCoinKeyShown = key;
    mCoinLabel = label;
}

void UI_CoinInfo::SetAverage(std::uint64_t value) {
    engine::Label* label = mAverage.Get();
    if (label == nullptr) {
        return;
    }
    // Set every frame: the text is formatted again only when the figure (or the label) changed.
    if (mAverageShown && *mAverageShown == value && mAverageLabel == label && label->mText == mAverageText) {
        return;
    }
    mAverageText = GameText("hud.income_per_second", {StringFormat::FormatCoin(value)});
    label->mText = mAverageText;
    mAverageShown = value;
    mAverageLabel = label;
}

void UI_CoinInfo::HoldRise(int frames) { mHoldFrames = std::max(mHoldFrames, frames); }

void UI_CoinInfo::OnFrame() {
    if (mHoldFrames > 0 && mCoinNowValue < mCoinValue) {
        --mHoldFrames; // the coins are still flying in: the counter waits for them
        return;
    }
    mHoldFrames = 0;
    if (engine::Label* label = mCoin.Get()) {
        StepPulse(label->Transform(), mState, cPulsePeak);
    }
    if (mCoinNowValue < mCoinValue) {
        const std::uint64_t span = mCoinValue - mCoinMinValue;
        const std::uint64_t step = span < cRiseFrames ? 2 : span / cRiseFrames;
        mCoinNowValue = mCoinValue - mCoinNowValue <= step ? mCoinValue : mCoinNowValue + step;
        SetDisplay();
    }
}
