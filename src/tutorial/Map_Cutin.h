#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class Image;
class Label;
class SceneObject;
} // namespace engine

/// The stage cut-in: a white flash over the screen and a banner showing the new stage with the
/// two lines of the announcement. It removes itself 2.1 seconds after it appears, which hands the
/// screen back to the main state so that waiting announcements are served again.
class Map_Cutin : public engine::Component {
public:
    static constexpr float cShowSeconds = 2.1f;
    static constexpr float cFlashSeconds = 0.55f; ///< the flash brightens this long, then fades as fast
    static constexpr float cSlideSeconds = 0.25f; ///< the banner slides in and out this long

    struct Layout {
        engine::Image* mBG = nullptr;    ///< the flash, over the whole screen
        engine::Image* mStage = nullptr; ///< the picture of the new stage
        engine::Label* mOne = nullptr;
        engine::Label* mTwo = nullptr;
        engine::SceneObject* mBanner = nullptr; ///< slides in from the right and out to the left
    };
    void SetLayout(const Layout& layout);
    /// Shows stage `stage` (2..4); any other value shows the stage of the highest level reached.
    void SetStage(std::int32_t stage);

    /// One frame of `dt` seconds: the flash brightens for 0.55 seconds, then fades as fast; the
    /// banner slides in, waits, and leaves. A first frame longer than 0.55 seconds skips the
    /// brightening, so the flash never shows.
    void Tick(float dt);

    std::int32_t Stage() const { return mStage; }
    float HideTime() const { return mHideTime; }
    float Alfa() const { return mAlpha; }
    /// The flash's opacity as computed; above 1 it shows fully opaque.
    float Opacity() const { return mOpacity; }
    /// The stage (1..4) a highest train level belongs to.
    static std::int32_t StageOf(std::int32_t highestTrain);

protected:
    void OnActivate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void ApplyFlash();

    engine::Ref<engine::Image> mBg;
    engine::Ref<engine::Image> mStagePicture;
    engine::Ref<engine::Label> mOne;
    engine::Ref<engine::Label> mTwo;
    engine::Ref<engine::SceneObject> mBanner;
    float mHideTime = 0.0f; ///< seconds since the cut-in appeared
    float mAlpha = 0.0f;    ///< the fading value
    float mOpacity = 0.0f;
    std::int32_t mStage = 0;
};
