#pragma once

#include "engine/Ref.h"
#include "windows/SceneBase.h"

#include <array>
#include <cstdint>

namespace engine {
class Image;
class Label;
} // namespace engine

/// Announces a new rank and what it brings: more running slots, more parking slots, coins. The
/// rewards were already given by the rank-up itself; the window only shows them.
class Scene_RankUp : public SceneBase {
public:
    static constexpr float cIconSpacing = 300.0f; ///< reference units between reward icons

    /// Fills the window from the current rank's reward row; the arguments are not used.
    void Init(std::int32_t run, std::int32_t have);
    /// Resumes the yard, returns to the main screen and removes the window.
    void Close() override;

    /// Layout references, set by the template.
    void SetLayout(engine::Label& rankValue, engine::Label& title, engine::Label& getInfo,
                   const std::array<engine::Image*, 3>& icons);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Label> mRankValue;
    engine::Ref<engine::Label> mTitleText;
    engine::Ref<engine::Label> mGetInfoText;
    std::array<engine::Ref<engine::Image>, 3> mGetInfo; ///< running slots, parking slots, coins
    int mShown = 0;                                     ///< reward icons shown
};
