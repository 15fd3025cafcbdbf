#pragma once

#include "engine/Ref.h"
#include "foundation/SceneSingleton.h"

#include <cstdint>

namespace engine {
class Label;
}

/// Shows the wallet's separate coin counter (the medal exchange's counter) and pulses on change.
class UI_Info : public SceneSingleton<UI_Info> {
public:
    enum class eScaleState { NONE = 0, UP = 1, DOWN = 2 };

    void SetLabel(engine::Label& coin);
    void SetCoinInfo(std::int32_t param);
    engine::Label* Label() const { return mCoin.Get(); }

protected:
    void OnFrame() override;

private:
    engine::Ref<engine::Label> mCoin;
    eScaleState mState = eScaleState::NONE;
    bool mIsHit = false; ///< kept for the layout
};
