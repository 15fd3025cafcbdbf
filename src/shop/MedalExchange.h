#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>

namespace engine {
class Label;
}

/// Exchanges the wallet's separate coin counter for medals at 10 000 coins a medal. The player
/// picks a number with plus, minus, maximum and minimum, buys, and closes the panel; the yard is
/// paused while it is up. The panel is part of a screen's layout and is shown and hidden.
class MedalExchange : public engine::Component {
public:
    static constexpr std::int32_t cMedalPrice = 10000; ///< coins of the counter per medal

    void SetLayout(engine::Label& selectMedalInfo, engine::Label& yourCoin);

    /// Shows the panel and pauses the yard.
    void Open();
    void Add();
    void Sub();
    void Max();
    void Min();
    /// Exchanges the selection, at most what the counter still covers.
    void Buy();
    /// Resumes the yard and hides the panel.
    void Off();

    std::int32_t SelectMedalValue() const { return mSelectMedalValue; }
    /// Medals the counter covers now (never below 0).
    static std::int32_t Affordable(std::int32_t coin) { return coin > 0 ? coin / cMedalPrice : 0; }

protected:
    void OnActivate() override;
    void OnFrame() override;

private:
    void ShowSelection();

    engine::Ref<engine::Label> mSelectMedalInfo;
    engine::Ref<engine::Label> mYourCoin;
    std::int32_t mSelectMedalValue = 0;
};
