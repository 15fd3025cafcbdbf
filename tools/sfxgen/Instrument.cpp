#include "Instrument.h"

#include "NotePattern.h"
#include "SampleBuffer.h"

#include <utility>

namespace sfxgen {

namespace {
constexpr double cReferenceHz = 440.0; // the pitch layers are written at (A4)
} // namespace

Instrument::Instrument(std::vector<Layer> layers) : mLayers(std::move(layers)) {}

SampleBuffer Instrument::Play(int midiNote, double gateSeconds, double velocity, std::uint32_t seed) const {
    const double ratio = NotePattern::MidiToHz(midiNote) / cReferenceHz;
    SampleBuffer out;
    std::uint32_t layerSeed = seed;
    for (const Layer& layer : mLayers) {
        Tone tone = layer.mTone;
        if (layer.mFollowsNote) {
            tone.mPitch = tone.mPitch.Scaled(ratio);
        }
        tone.mGateSeconds = layer.mFixedGateSeconds >= 0.0 ? layer.mFixedGateSeconds : gateSeconds;
        tone.mSeed = layerSeed;
        // Each layer draws different noise from the same note seed.
        layerSeed = layerSeed * 1664525u + 1013904223u;
        out.MixIn(tone.Render(), 0, velocity);
    }
    return out;
}

} // namespace sfxgen
