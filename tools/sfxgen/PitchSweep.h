#pragma once

namespace sfxgen {

/// A frequency that glides from a start to an end value and then holds. Used for pitch (the
/// rising "pwip", the falling drum thump) and for filter cutoffs (the whoosh opening up).
class PitchSweep {
public:
    enum class eCurve {
        EXPONENTIAL, ///< equal musical intervals per second: sounds even to the ear
        LINEAR,      ///< equal Hz per second: lingers low, then races up
    };

    /// A steady frequency in Hz.
    explicit PitchSweep(double hz);
    /// From startHz to endHz over seconds, then endHz.
    PitchSweep(double startHz, double endHz, double seconds, eCurve curve = eCurve::EXPONENTIAL);

    double FrequencyAt(double secondsSinceStart) const;
    /// The same glide with both ends multiplied by ratio (transposition keeps the shape).
    PitchSweep Scaled(double ratio) const;

private:
    double mStartHz;
    double mEndHz;
    double mSeconds;
    eCurve mCurve;
};

} // namespace sfxgen
