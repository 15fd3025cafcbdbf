#include "yard/Effect_Rail.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "yard/TrainManager.h"

engine::Color RailGradient::Evaluate(float time) const {
    if (mKeys.empty()) {
        return engine::Color::White();
    }
    if (time <= mKeys.front().mTime) {
        return mKeys.front().mColor;
    }
    for (std::size_t i = 1; i < mKeys.size(); ++i) {
        const Key& from = mKeys[i - 1];
        const Key& to = mKeys[i];
        if (time <= to.mTime) {
            const float span = to.mTime - from.mTime;
            const float t = span > 0.0f ? (time - from.mTime) / span : 1.0f;
            return {engine::Lerp(from.mColor.r, to.mColor.r, t), engine::Lerp(from.mColor.g, to.mColor.g, t),
                    engine::Lerp(from.mColor.b, to.mColor.b, t), engine::Lerp(from.mColor.a, to.mColor.a, t)};
        }
    }
    return mKeys.back().mColor;
}

void Effect_Rail::SetLayout(engine::Image& sprite, RailGradient gradient) {
    mSprite.Reset(&sprite);
    mGradient = std::move(gradient);
}

void Effect_Rail::OnActivate() { mKey = 0.0f; }

void Effect_Rail::OnFrame() {
    // The yard's boost flag is what the trains run by; read without the missing-manager line so a
    // rail shown outside the game scene stays at rest. A scene holds one yard, so the one found is
    // kept while it lives and stays active instead of searching every object each frame.
    const TrainManager* yard = mYard.Get();
    if (yard == nullptr || yard->Object().IsDestroyed() || !yard->Object().IsActiveInHierarchy()) {
        mYard.Reset(GetEngine().FindComponent<TrainManager>());
        yard = mYard.Get();
    }
    if (yard != nullptr && yard->IsBoost()) {
        mKey += cStep;
        if (mKey > 1.0f) {
            mKey = 0.0f;
        }
        mSample = mKey;
    } else {
        mSample = 0.0f; // the position is kept; the colour is the gradient's first
    }
    if (engine::Image* sprite = mSprite.Get()) {
        sprite->mColor = mGradient.Evaluate(mSample);
    }
}
