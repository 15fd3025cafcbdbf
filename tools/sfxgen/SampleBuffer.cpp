/*
 * Keeps mono audio in one vector of doubles and edits it in place. The mixing methods add a scaled
 * source into that vector, and the level and fade methods then measure or reshape whatever has
 * accumulated. NormalisePeak reads the whole buffer through Peak before Scale changes it, so
 * mixing afterwards can move the peak again. Fade lengths go through ToSamples and are capped at
 * the buffer size.
 */
#include "SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {

SampleBuffer::SampleBuffer(std::size_t sampleCount) : mSamples(sampleCount, 0.0) {}

SampleBuffer SampleBuffer::Silence(double seconds) { return SampleBuffer(ToSamples(seconds)); }

std::size_t SampleBuffer::ToSamples(double seconds) {
    // The guard stops a negative time from turning into a huge unsigned count. 0.002 s is 88.2
    // samples and gives 88.
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * cSampleRate));
}

double SampleBuffer::DecibelsToGain(double decibels) { return std::pow(10.0, decibels / 20.0); }

// Zero has no logarithm, so -1000 dB stands for silence; DecibelsToGain turns that into 1e-50, not
// exactly 0.
double SampleBuffer::GainToDecibels(double gain) { return gain <= 0.0 ? -1000.0 : 20.0 * std::log10(gain); }

void SampleBuffer::Resize(std::size_t sampleCount) { mSamples.resize(sampleCount, 0.0); }

void SampleBuffer::MixIn(const SampleBuffer& source, std::size_t offset, double gain) {
    if (offset + source.Size() > mSamples.size()) {
        mSamples.resize(offset + source.Size(), 0.0);
    }
    for (std::size_t i = 0; i < source.Size(); ++i) {
        mSamples[offset + i] += gain * source[i];
    }
}

void SampleBuffer::MixInLooped(const SampleBuffer& source, std::size_t offset, double gain) {
    if (mSamples.empty()) {
        return;
    }
    // With 10 samples, offset 8 and a 5-sample source, the writes go to 8, 9, 0, 1, 2. A source
    // longer than the buffer goes round again and adds onto itself.
    std::size_t position = offset % mSamples.size();
    for (std::size_t i = 0; i < source.Size(); ++i) {
        mSamples[position] += gain * source[i];
        if (++position == mSamples.size()) {
            position = 0;
        }
    }
}

void SampleBuffer::Scale(double gain) {
    for (double& sample : mSamples) {
        sample *= gain;
    }
}

double SampleBuffer::Peak() const {
    double peak = 0.0;
    for (double sample : mSamples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

double SampleBuffer::Rms() const {
    if (mSamples.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (double sample : mSamples) {
        sum += sample * sample;
    }
    return std::sqrt(sum / static_cast<double>(mSamples.size()));
}

void SampleBuffer::NormalisePeak(double targetPeak) {
    const double peak = Peak();
    if (peak > 0.0) {
        Scale(targetPeak / peak);
    }
}

void SampleBuffer::FadeIn(double seconds) {
    const std::size_t length = std::min(ToSamples(seconds), mSamples.size());
    for (std::size_t i = 0; i < length; ++i) {
        // Progress starts at 0 and stops short of 1: a length of 4 gives gains of 0, 0.146, 0.5
        // and 0.854, and full level begins on the sample after the fade.
        const double progress = static_cast<double>(i) / static_cast<double>(length);
        mSamples[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * progress);
    }
}

void SampleBuffer::FadeOut(double seconds) {
    const std::size_t length = std::min(ToSamples(seconds), mSamples.size());
    if (length == 0) {
        return;
    }
    const std::size_t start = mSamples.size() - length;
    for (std::size_t i = 0; i < length; ++i) {
        // Reaches exactly zero on the last sample.
        const double progress = static_cast<double>(i + 1) / static_cast<double>(length);
        mSamples[start + i] *= 0.5 + 0.5 * std::cos(std::numbers::pi * progress);
    }
}

void SampleBuffer::SoftClip(double knee, double ceiling) {
    const double headroom = ceiling - knee;
    // Without headroom the division below has no meaning, so the buffer stays unclipped.
    if (headroom <= 0.0) {
        return;
    }
    for (double& sample : mSamples) {
        // With knee 0.7 and ceiling 1.0, a sample of -1.0 becomes -(0.7 + 0.3 * tanh(1)), about
        // -0.928.
        const double magnitude = std::abs(sample);
        if (magnitude > knee) {
            // tanh has slope 1 at zero, so the bend joins the straight part without a kink.
            const double bent = knee + headroom * std::tanh((magnitude - knee) / headroom);
            sample = std::copysign(bent, sample);
        }
    }
}

} // namespace sfxgen
