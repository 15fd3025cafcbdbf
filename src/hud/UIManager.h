#pragma once

#include "engine/Ref.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class Label;
}

/// Holds the HUD's text references for the layout; it has no behaviour of its own.
class UIManager : public SceneSingleton<UIManager> {
public:
    engine::Ref<engine::Label> mRankInfo;
    engine::Ref<engine::Label> mExpInfo;
    engine::Ref<engine::Label> mCoinInfo;
    engine::Ref<engine::Label> mMedalInfo;
    engine::Ref<engine::Label> mProfitInfo;
};
