#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class Image;
}
class TrainManager;

/// A colour gradient over 0..1: colour keys at rising positions, blended linearly between them;
/// before the first key the first colour, after the last the last one.
struct RailGradient {
    struct Key {
        float mTime = 0.0f;
        engine::Color mColor;
    };
    std::vector<Key> mKeys; ///< positions rising

    engine::Color Evaluate(float time) const;
};

/// Makes a rail image of the track run through a colour gradient while the double-speed boost
/// drives the trains: one step of 0.024 a frame, so once round every 42 frames. Without the boost
/// the rail shows the gradient's first colour, and the next boost starts over from there.
class Effect_Rail : public engine::Component {
public:
    static constexpr float cStep = 0.024f; ///< gradient position per frame under boost

    void SetLayout(engine::Image& sprite, RailGradient gradient);
    float Key() const { return mKey; }
    /// Where the gradient was sampled on the last frame.
    float SamplePoint() const { return mSample; }

protected:
    void OnActivate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Image> mSprite;
    engine::Ref<TrainManager> mYard; ///< the yard whose boost flag drives the colour, once found
    RailGradient mGradient;
    float mKey = 0.0f;
    float mSample = 0.0f;
};
