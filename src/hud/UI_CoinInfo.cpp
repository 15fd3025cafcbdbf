/*
 * Moves the shown figure towards the balance less the coins still in flight. SetCoinInfo sets the
 * balance, HoldRise queues an amount to hold back, and OnFrame first lands flights, then steps the
 * pulse, then raises the figure, so coins landing on a tick count on that same tick.
 */
#include "hud/UI_CoinInfo.h"

#include "engine/Label.h"
#include "foundation/GameText.h"
#include "foundation/StringFormat.h"
#include "hud/Pulse.h"

#include <algorithm>
#include <limits>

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
    // The start of the rise is stored to size its steps. An equal balance takes the other branch,
    // which finishes a running count-up at once.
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
    // The label and its text are compared too, so a replaced label or a text changed elsewhere is
    // written again.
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

void UI_CoinInfo::HoldRise(std::uint64_t amount, int frames) {
    if (amount == 0 || frames <= 0) {
        return;
    }
    mFlights.push_back({frames, amount});
    const engine::Label* label = mCoin.Get();
    // Called after SetCoinInfo, this takes back the pulse just requested, but one that has already
    // begun to swell runs on.
    if (mState == eScaleState::UP && label != nullptr && label->Transform().LocalScale().x <= 1.0f) {
        mState = eScaleState::NONE; // the pulse waits for the coins too
    }
}

std::uint64_t UI_CoinInfo::HeldCoins() const {
    std::uint64_t held = 0;
    for (const Flight& flight : mFlights) {
        // An unsigned sum that wraps comes out smaller than before; it is then held at the
        // maximum.
        held = held + flight.mAmount < held ? std::numeric_limits<std::uint64_t>::max() : held + flight.mAmount;
    }
    return held;
}

void UI_CoinInfo::OnFrame() {
    // Coins that land now join what the counter may show, with a pulse.
    const std::size_t flying = mFlights.size();
    for (Flight& flight : mFlights) {
        --flight.mFrames;
    }
    std::erase_if(mFlights, [](const Flight& flight) { return flight.mFrames <= 0; });
    if (mFlights.size() < flying) {
        mState = eScaleState::UP;
    }
    if (engine::Label* label = mCoin.Get()) {
        // From size 1 the label passes 1.08 on the third step, at about 1.093, and is back after
        // three more.
        StepPulse(label->Transform(), mState, cPulsePeak);
    }
    const std::uint64_t held = HeldCoins();
    // Holding more than the balance gives 0 instead of wrapping. A goal below the shown figure
    // leaves it standing.
    const std::uint64_t goal = mCoinValue > held ? mCoinValue - held : 0;
    if (mCoinNowValue < goal) {
        // A rise from 1,000 to 3,400 spans 2,400, so it steps by 100 for 24 frames; a span of 10
        // steps by 2 for five.
        const std::uint64_t span = mCoinValue - mCoinMinValue;
        const std::uint64_t step = span < cRiseFrames ? 2 : span / cRiseFrames;
        // Comparing the remaining distance makes the last step land exactly on the goal.
        mCoinNowValue = goal - mCoinNowValue <= step ? goal : mCoinNowValue + step;
        SetDisplay();
    }
}
