#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Image;
class Label;
class SceneObject;
} // namespace engine

/// The run markers beside the track: one marker per train allowed to run, lit for each train
/// running now, with a "running/allowed" count label. While nothing runs, a light climbs the
/// column to invite the player to send a train.
class Arrows : public engine::Component {
public:
    static constexpr float cColumnX = -442.5f;  ///< x of the marker column in the arrow root
    static constexpr float cSpacing = 50.0f;    ///< y distance between markers
    static constexpr int cAnimationPeriod = 10; ///< frames per step of the idle light

    void SetArrowRoot(engine::SceneObject& root) { mArrowRoot.Reset(&root); }

    /// Starts with no running train and markers for the current rank.
    void Init();
    /// Rebuilds the column for `num` allowed trains; the running count is kept.
    void InstantiateArrow(std::int32_t num);
    /// One more (true) or one fewer (false) running train, never below 0.
    void SetArrowCount(bool run);
    /// Lights one marker per running train and rewrites the label.
    void SetArrowCount();
    /// No train runs any more (every train was removed): rebuild for the current rank.
    void ResetArrow();

    /// Trains running now.
    std::int32_t RunTrainNum() const { return mArrowCount; }
    int ArrowCount() const { return static_cast<int>(mArrowList.size()); }
    /// The label's text, e.g. "1/3".
    std::string LabelText() const;

protected:
    void OnFrame() override;

private:
    void SetMarker(std::size_t index, const char* sprite, float alpha);

    engine::Ref<engine::SceneObject> mArrowRoot;
    std::vector<engine::Ref<engine::Image>> mArrowList; ///< bottom marker first
    std::int32_t mArrowCount = 0;
    engine::Ref<engine::Label> mArrowText;
    std::int32_t mArrowAnimCount = -1;
};
