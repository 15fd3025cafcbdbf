/*
 * Works out a gliding frequency directly from the elapsed time and keeps no running state, so
 * times can be asked for in any order.
 */
#include "PitchSweep.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

namespace {
// Exponential glides cannot pass through zero; anything below this is inaudible anyway.
constexpr double cLowestHz = 1.0;
} // namespace

PitchSweep::PitchSweep(double hz) : PitchSweep(hz, hz, 0.0) {}

PitchSweep::PitchSweep(double startHz, double endHz, double seconds, eCurve curve)
    : mStartHz(std::max(cLowestHz, startHz)), mEndHz(std::max(cLowestHz, endHz)), mSeconds(std::max(0.0, seconds)),
      mCurve(curve) {}

double PitchSweep::FrequencyAt(double t) const {
    // Also catches steady pitches, stored with zero seconds, before the division below.
    if (mSeconds <= 0.0 || t >= mSeconds) {
        return mEndHz;
    }
    const double progress = std::max(0.0, t) / mSeconds;
    if (mCurve == eCurve::LINEAR) {
        return mStartHz + (mEndHz - mStartHz) * progress;
    }
    // Halfway from 100 to 400 Hz this gives 100 * 4^0.5 = 200 Hz; the linear curve gives 250.
    return mStartHz * std::pow(mEndHz / mStartHz, progress);
}

PitchSweep PitchSweep::Scaled(double ratio) const {
    return PitchSweep(mStartHz * ratio, mEndHz * ratio, mSeconds, mCurve);
}

} // namespace sfxgen
