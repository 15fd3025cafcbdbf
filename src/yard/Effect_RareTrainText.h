#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>

namespace engine {
class Label;
}

/// The caption over a train born rare: "＼レア！／" in Japanese, "RARE!!" otherwise. It blinks,
/// changing every second frame between full and 0.3 opacity, and goes away after 2 seconds.
class Effect_RareTrainText : public engine::Component {
public:
    static constexpr float cLifeSeconds = 2.0f;
    static constexpr float cDimAlpha = 0.3f;

    void SetText(engine::Label& text);
    std::int32_t Time() const { return mTime; }

protected:
    void OnActivate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Label> mText;
    std::int32_t mTime = 0; ///< frames since it appeared
};
