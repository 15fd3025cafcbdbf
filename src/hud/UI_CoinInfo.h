#pragma once

#include "engine/Ref.h"
#include "foundation/SceneSingleton.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Label;
}

/// The coin balance at the top of the screen, counting up smoothly (about 24 frames for any
/// rise) and pulsing inside its plate when it changes, with the income per second below it.
class UI_CoinInfo : public SceneSingleton<UI_CoinInfo> {
public:
    enum class eScaleState { NONE = 0, UP = 1, DOWN = 2 };
    static constexpr int cRiseFrames = 24;
    /// How far the balance swells: its label nearly fills the coin plate, so a small swell keeps
    /// it inside the plate (with the last step's overshoot) while still reading as a pulse.
    static constexpr float cPulsePeak = 1.08f;

    void SetLabels(engine::Label& coin, engine::Label& average);
    /// A new balance: a rise counts up from what is shown now, a fall shows at once; both pulse.
    void SetCoinInfo(std::uint64_t param, bool New = false);
    /// `amount` coins of the balance are on their way to the counter and land in `frames` game
    /// ticks: until then the count-up stops short of them, and the label pulses as they land.
    /// Each flight lands on its own, so laps that pay faster than coins fly never freeze the
    /// count. A fall still shows at once.
    void HoldRise(std::uint64_t amount, int frames);
    /// The coins still flying in.
    std::uint64_t HeldCoins() const;
    /// Shows `coin` at once, without counting up to it: the balance the game starts with.
    void ShowCoin(std::uint64_t coin);
    void SetDisplay();
    /// The income per second, e.g. "1,234/sec".
    void SetAverage(std::uint64_t value);

    std::uint64_t Shown() const { return mCoinNowValue; }
    std::uint64_t Target() const { return mCoinValue; }
    eScaleState PulseState() const { return mState; }
    engine::Label* CoinLabel() const { return mCoin.Get(); }
    engine::Label* AverageLabel() const { return mAverage.Get(); }

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Label> mCoin;
    engine::Ref<engine::Label> mAverage;
    std::optional<std::uint64_t> mAverageShown;   ///< the income figure the label shows, once set
    const engine::Label* mAverageLabel = nullptr; ///< the label it was written to
    std::string mAverageText;                     ///< what was written
    std::uint64_t mCoinNowValue = 0;              ///< shown now
    std::optional<std::uint64_t> mCoinKeyShown;   ///< StringFormat::FormatCoinKey of what the coin label shows
    const engine::Label* mCoinLabel = nullptr;    ///< the label it was written to
    std::string mCoinText;                        ///< what was written
    std::uint64_t mCoinValue = 0;                 ///< to reach
    std::uint64_t mCoinMinValue = 0;              ///< shown when the current rise began
    eScaleState mState = eScaleState::NONE;
    bool mIsHit = false; ///< kept for the layout
    struct Flight {
        int mFrames = 0;           ///< game ticks until it lands
        std::uint64_t mAmount = 0; ///< coins
    };
    std::vector<Flight> mFlights; ///< coins on their way to the counter, in order of departure
};
