#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

/// The idle hint: a pointing hand that slides from one train to another (merge them!) or from a
/// train to the start area (send it!), resting a moment at both ends, drawn 80 units below.
class TrainInformation : public engine::Component {
public:
    static constexpr float cStep = 0.015f; ///< slide progress per frame
    static constexpr float cStart = -0.3f; ///< the progress rests below 0 and above 1
    static constexpr float cEnd = 1.3f;
    static constexpr float cBelow = 80.0f; ///< reference units below the two points

    void SetInfo(engine::Vec3 _base, engine::Vec3 target);
    engine::Vec3 Base() const { return mBase; }
    engine::Vec3 Target() const { return mTarget; }

protected:
    void OnFrame() override;

private:
    engine::Ref<engine::Image> mSprite;
    engine::Vec3 mBase;
    engine::Vec3 mTarget;
    float mLerp = 0.0f;
};
