#include "engine/Animator.h"

#include "engine/RectTransform.h"

#include <cmath>

namespace engine {

float Animator::NormalizedTime() const {
    if (!mClip) {
        return 0.0f;
    }
    return static_cast<float>(mSeconds / mClip->Length());
}

void Animator::SetNormalizedTime(float normalizedTime) {
    if (!mClip) {
        return;
    }
    mSeconds = normalizedTime * mClip->Length();
    Wrap();
    Apply();
}

void Animator::SetClip(std::shared_ptr<const AnimationClip> clip) {
    mClip = std::move(clip);
    mCursors.assign(mClip ? mClip->Curves().size() : 0, 0);
    mLength = mClip ? mClip->Length() : 1.0f;
    mLoops = mClip ? mClip->Loops() : true;
    mConstant = mClip && mClip->Constant();
    mSharedCurves = {};
    if (mClip && mClip->SharedTimes()) {
        for (std::size_t p = 0; p < mSharedCurves.size(); ++p) {
            mSharedCurves[p] = mClip->CurveOf(static_cast<AnimationClip::eProperty>(p));
        }
    }
    mSeconds = 0.0;
    mApplied = false;
    mHolding = false;
}

void Animator::Advance(float seconds) {
    if (!mClip) {
        return;
    }
    // The first frame shows the clip's start before time moves on.
    if (!mApplied) {
        Apply();
        return;
    }
    mSeconds += seconds * mSpeed;
    Wrap();
    const float t = ClipTime();
    // The same curves read at the same time (or curves that never change) give what was set
    // last; while nothing else has changed the transform since, applying again would change
    // nothing.
    mHolding = (SameBits(t, mAppliedTime) || mConstant) && Transform().LocalRevision() == mAppliedRevision;
    if (!mHolding) {
        Apply(t);
    }
}

void Animator::WrapAround() {
    const double length = mLength;
    // Once a loop: the remainder is exact, so no time is lost or gained at the turn.
    double t = std::fmod(mSeconds, length);
    if (t < 0.0) {
        t += length; // played backwards past the start
    }
    // A sum that rounds up to the length is the next loop's start; a clock that is no number
    // at all (a damaged speed) starts the clip again.
    mSeconds = t < length ? t : 0.0;
}

void Animator::Apply(float t) {
    mApplied = true;
    RectTransform& transform = Transform();
    Vec3 position = transform.AnchoredPosition();
    float rotation = transform.LocalRotation();
    Vec3 scale = transform.LocalScale();
    auto set = [&](AnimationClip::eProperty property, float value) {
        switch (property) {
        case AnimationClip::eProperty::X:
            position.x = value;
            break;
        case AnimationClip::eProperty::Y:
            position.y = value;
            break;
        case AnimationClip::eProperty::ROTATION:
            rotation = value;
            break;
        case AnimationClip::eProperty::SCALE_X:
            scale.x = value;
            break;
        case AnimationClip::eProperty::SCALE_Y:
            scale.y = value;
            break;
        }
    };
    const auto& curves = mClip->Curves();
    if (mClip->SharedTimes() && !curves.empty()) {
        // Curves keyed at the same times share the place found on the first one.
        const AnimationClip::Place place = AnimationClip::Locate(curves.front().second, t, mCursors.front());
        const bool between = place.after > 0 && place.after < curves.front().second.size();
        auto read = [&](AnimationClip::eProperty property, float& value) {
            if (const AnimationClip::Curve* curve = mSharedCurves[static_cast<std::size_t>(property)]) {
                value = between ? AnimationClip::ValueBetween(*curve, place) : AnimationClip::ValueAt(*curve, place);
            }
        };
        read(AnimationClip::eProperty::X, position.x);
        read(AnimationClip::eProperty::Y, position.y);
        read(AnimationClip::eProperty::ROTATION, rotation);
        read(AnimationClip::eProperty::SCALE_X, scale.x);
        read(AnimationClip::eProperty::SCALE_Y, scale.y);
    } else {
        for (std::size_t i = 0; i < curves.size(); ++i) {
            set(curves[i].first, AnimationClip::Evaluate(curves[i].second, t, mCursors[i]));
        }
    }
    transform.SetLocal(position, rotation, scale);
    mAppliedTime = t;
    mAppliedRevision = transform.LocalRevision();
}

} // namespace engine
