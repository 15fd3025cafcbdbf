#pragma once

#include "book/BookAssets.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>

namespace engine {
class Image;
class Label;
} // namespace engine

/// The book's header: its title, and a sun and a train that change picture every 30 frames (the
/// sun through three pictures, the train through four, on the global frame count).
class guide_anim : public engine::Component {
public:
    static constexpr int cStep = 30;   ///< frames between two pictures
    static constexpr int cCycle = 120; ///< frames of the train's four pictures
    static_assert(cCycle / cStep == BookAssets::cHeaderTrainPictures);

    void SetLayout(engine::Image& sun, engine::Image& train, engine::Label& title);
    std::int32_t SunCount() const { return mSunCount; }

protected:
    void OnActivate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Image> mSun;
    engine::Ref<engine::Image> mTrain;
    engine::Ref<engine::Label> mRbn;
    std::int32_t mSunCount = 1; ///< the sun's next picture, 1 to 3
};
