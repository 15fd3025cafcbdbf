#pragma once

#include <cstddef>
#include <vector>

namespace sfxgen {

/// Every sound of the game is mono at this rate (Hz).
constexpr int cSampleRate = 44100;

/// Mono audio as doubles (full scale is -1..1) with the mixing and level tools the recipes share.
class SampleBuffer {
public:
    SampleBuffer() = default;
    explicit SampleBuffer(std::size_t sampleCount);

    /// Silence lasting seconds (rounded to whole samples).
    static SampleBuffer Silence(double seconds);
    /// Seconds to the nearest whole sample, never negative.
    static std::size_t ToSamples(double seconds);
    static double DecibelsToGain(double decibels);
    static double GainToDecibels(double gain);

    std::size_t Size() const { return mSamples.size(); }
    double DurationSeconds() const { return static_cast<double>(mSamples.size()) / cSampleRate; }
    double& operator[](std::size_t index) { return mSamples[index]; }
    double operator[](std::size_t index) const { return mSamples[index]; }
    const std::vector<double>& Samples() const { return mSamples; }
    /// Grows with silence or cuts the end off.
    void Resize(std::size_t sampleCount);

    /// Adds source * gain starting at offset (samples), growing this buffer if the source runs past
    /// its end.
    void MixIn(const SampleBuffer& source, std::size_t offset, double gain = 1.0);
    /// Adds source * gain starting at offset, wrapping whatever runs past the end back to the start:
    /// how a note ringing over the end of a music loop carries into its first bar.
    void MixInLooped(const SampleBuffer& source, std::size_t offset, double gain = 1.0);
    void Scale(double gain);

    /// Largest absolute sample.
    double Peak() const;
    double Rms() const;
    /// Scales so the peak equals targetPeak; silence stays silent.
    void NormalisePeak(double targetPeak);
    /// Raised-cosine fades over the first / last seconds: starts and ends exactly at zero, so a
    /// sound never clicks when the game starts or cuts it.
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    /// Leaves samples below knee untouched and bends anything above it smoothly towards ceiling
    /// (0 < knee < ceiling): loud moments of a mix get rounded instead of wrapping or squaring off.
    void SoftClip(double knee, double ceiling);

private:
    std::vector<double> mSamples;
};

} // namespace sfxgen
