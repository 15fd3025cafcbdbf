#pragma once

namespace sfxgen {

/// The gentlest low-pass there is (6 dB per octave): it rounds the corners of square waves and
/// takes the hiss off noise without ringing. A high-pass is the input minus this filter's output.
class OnePoleLowPass {
public:
    /// Wide open (20 kHz): passes everything until a cutoff is set.
    OnePoleLowPass();
    explicit OnePoleLowPass(double cutoffHz);

    /// Moves the cutoff without resetting the state, so it can glide while a sound plays.
    void SetCutoff(double cutoffHz);
    double Process(double input);
    /// The last output: what a high-pass subtracts from its input.
    double Value() const { return mState; }

private:
    double mCoefficient = 1.0;
    double mState = 0.0;
};

} // namespace sfxgen
