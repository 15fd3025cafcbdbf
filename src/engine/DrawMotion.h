#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RenderList.h"

#include <cstddef>
#include <vector>

namespace engine {

/// Moves the picture of an object and its children without moving them: what they draw is
/// scaled about the object's centre and faded, eased over a number of frames (game ticks, one a
/// frame: never displayed frames). Layout, hit tests and touches see the object where it is, so
/// a button of a window that is still growing takes a tap at once.
///
/// An object that goes away with such a motion set to leave (Leaving) leaves its picture behind
/// in its place: Engine::Destroy makes an afterimage (a new object, the last child of the same
/// parent, named cAfterimageName) that plays the leaving motion and then destroys itself. The
/// afterimage takes no touches and runs nothing of the object's; the object itself is gone at once.
class DrawMotion : public Component {
public:
    static constexpr const char* cAfterimageName = "Afterimage";

    struct Settings {
        int mFrames = 12;        ///< frames (game ticks) the motion takes
        float mFromScale = 1.0f; ///< of the picture, about the object's centre
        float mToScale = 1.0f;
        float mFromAlpha = 1.0f; ///< multiplies every colour's alpha
        float mToAlpha = 1.0f;
        Vec2 mFromOffset; ///< added to the picture's place, reference units
        Vec2 mToOffset;
        bool mEaseOut = true; ///< fast start, soft end (false: soft start, fast end)
    };

    /// Starts `settings` from its first frame.
    void Play(const Settings& settings);
    /// What to play when the object is destroyed (none: it leaves at once, as any object).
    void SetLeaving(const Settings& settings);
    bool IsPlaying() const { return mFrame < mSettings.mFrames; }
    /// The picture a destroyed object left behind (see SetLeaving).
    bool IsAfterimage() const { return mIsAfterimage; }
    /// The motion played last.
    const Settings& Motion() const { return mSettings; }
    /// The eased share of the motion done, 0 to 1 (1 when none plays).
    float Progress() const;

    /// Scales and fades the items from `first` on as the motion now stands.
    void Apply(std::vector<DrawItem>& items, std::size_t first) const;

    /// The afterimages playing under `parent` now.
    static int CountAfterimages(const SceneObject& parent);

protected:
    void OnActivate() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void Draw(RenderList& frame) const override;

private:
    friend class Engine;
    /// Engine::Destroy calls it before the object goes: leaves the afterimage, when set to.
    void LeaveAfterimage();

    Settings mSettings{.mFrames = 0};
    int mFrame = 0;
    bool mHasLeaving = false;
    Settings mLeaving;
    Vec2 mPivot; ///< an afterimage's centre, kept from the object it shows
    bool mIsAfterimage = false;
    std::vector<DrawItem> mPicture; ///< an afterimage's items, as the object last drew them
};

} // namespace engine
