/*
 * Computes a note's level at any instant from time alone. LevelAt splits time at the gate: before
 * it HeldLevel supplies attack, decay and sustain; after it the level reached at the gate is eased
 * to zero.
 */
#include "Envelope.h"

#include <algorithm>

namespace sfxgen {

Envelope::Envelope(double attackSeconds, double decaySeconds, double sustainLevel, double releaseSeconds)
    : mAttack(std::max(0.0, attackSeconds)), mDecay(std::max(0.0, decaySeconds)),
      mSustain(std::clamp(sustainLevel, 0.0, 1.0)), mRelease(std::max(0.0, releaseSeconds)) {}

double Envelope::HeldLevel(double t) const {
    // With a zero attack this is false for t >= 0, so the division never sees zero.
    if (t < mAttack) {
        return t / mAttack;
    }
    const double sinceDecay = t - mAttack;
    if (mDecay <= 0.0 || sinceDecay >= mDecay) {
        return mSustain;
    }
    // Quadratic ease: falls fast at first like a struck note, lands on the sustain without a kink
    // in level.
    const double remaining = 1.0 - sinceDecay / mDecay;
    return mSustain + (1.0 - mSustain) * remaining * remaining;
}

double Envelope::LevelAt(double t, double gateSeconds) const {
    if (t < 0.0) {
        return 0.0;
    }
    const double gate = std::max(0.0, gateSeconds);
    if (t < gate) {
        return HeldLevel(t);
    }
    if (mRelease <= 0.0) {
        return 0.0;
    }
    const double progress = (t - gate) / mRelease;
    if (progress >= 1.0) {
        return 0.0;
    }
    const double remaining = 1.0 - progress;
    // Released mid-attack (attack 0.1, gate 0.05), the fade starts at 0.5; halfway through the
    // release it gives 0.5 * 0.25 = 0.125.
    return HeldLevel(gate) * remaining * remaining;
}

double Envelope::LengthSeconds(double gateSeconds) const { return std::max(0.0, gateSeconds) + mRelease; }

} // namespace sfxgen
