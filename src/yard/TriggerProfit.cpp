#include "yard/TriggerProfit.h"

#include "economy/GameManager.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/TriggerArea.h"
#include "hud/CoinFlight.h"
#include "hud/EffectAddProfit.h"
#include "hud/HudAssets.h"
#include "hud/SoundManager.h"
#include "yard/EffectManager.h"
#include "yard/Train.h"
#include "yard/TrainManager.h"
#include "yard/YardAssets.h"

void TriggerProfit::SetSprite(engine::Image& sprite) { mSprite.Reset(&sprite); }

void TriggerProfit::OnActivate() { mState = eScaleState::NONE; }

void TriggerProfit::OnTriggerEnter(engine::TriggerArea& other) {
    const Train* train = other.Object().GetComponent<Train>();
    if (train == nullptr || train->State() != eTrainState::RUN) {
        return; // held, standing and merging trains and dummies pass without pay
    }
    const std::uint64_t paid = GameManager::Instance()->AddCoin(train->Profit());
    mState = eScaleState::UP;
    ResumeFrames(); // the start area pulses

    ShowPaid(paid);
    // The coins burst in the yard's effect layer: over the yard, under every window.
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->Spawn(YardAssets::cCoinBurstTemplate, Transform().WorldPosition() + engine::Vec3{0.0f, 0.0f, -2.0f},
                       1.0f);
        // ...and fly on to the coin counter, which counts up as they land.
        CoinFlight::Launch(effects->Object(), Transform().WorldPosition() + engine::Vec3{0.0f, 0.0f, -2.0f}, paid);
    }
    SoundManager::Instance()->PlaySE(YardAssets::cPaySound);
}

void TriggerProfit::ShowPaid(std::uint64_t paid) {
    // The rising amount: a text of an earlier lap whose time is up is shown again, so that a
    // lap builds and frees no text.
    const engine::Vec3 at = Transform().WorldPosition();
    for (const engine::Ref<EffectAddProfit>& kept : mTexts) {
        if (EffectAddProfit* text = kept.Get(); text != nullptr && text->Ended()) {
            text->Replay(at, paid);
            return;
        }
    }
    engine::SceneObject* made =
        GetEngine().Instantiate(HudAssets::cAddProfitTemplate, &TrainManager::Instance()->TrainRoot());
    if (made == nullptr) {
        return;
    }
    made->Transform().SetWorldPosition(at);
    if (auto* text = made->GetComponent<EffectAddProfit>()) {
        text->PlayEffect(paid);
        text->Keep();
        std::erase_if(mTexts, [](const engine::Ref<EffectAddProfit>& ref) { return !ref; });
        mTexts.emplace_back(text);
    }
}

void TriggerProfit::OnDestroyed() {
    for (const engine::Ref<EffectAddProfit>& kept : mTexts) {
        if (EffectAddProfit* text = kept.Get(); text != nullptr && text->Ended()) {
            GetEngine().Destroy(text->Object()); // hidden texts go with the start area
        }
    }
}

void TriggerProfit::OnFrame() {
    if (mState == eScaleState::NONE) {
        PauseFrames(); // still until the next lap pays
        return;
    }
    engine::Image* sprite = mSprite.Get();
    if (sprite == nullptr) {
        return;
    }
    engine::RectTransform& transform = sprite->Transform();
    engine::Vec3 scale = transform.LocalScale();
    if (mState == eScaleState::UP) {
        scale = scale * cGrow;
        // From scale 1, nine frames of growth reach 1.03^9, about 1.305, and turn the pulse; nine
        // of shrinking reach about 0.992, which is set to exactly 1 so that no error builds up
        // from pulse to pulse.
        if (scale.x >= cPeak) {
            mState = eScaleState::DOWN;
        }
    } else {
        scale = scale * cShrink;
        if (scale.x <= 1.0f) {
            mState = eScaleState::NONE;
            scale = {1.0f, 1.0f, 1.0f};
        }
    }
    transform.SetLocalScale(scale);
}
