#pragma once

#include "engine/Ref.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class Label;
}

/// Holds the HUD's text references for the layout; it has no behaviour of its own.
class UIManager : public SceneSingleton<UIManager> {
public:
    engine::Ref<engine::Label> RankInfo;
    engine::Ref<engine::Label> ExpInfo;
    engine::Ref<engine::Label> CoinInfo;
    engine::Ref<engine::Label> MedalInfo;
    engine::Ref<engine::Label> ProfitInfo;
};
