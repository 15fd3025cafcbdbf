#pragma once

namespace sfxgen {

/// An ADSR amplitude envelope evaluated from time alone, so a note can be rendered in any order.
/// The curve is continuous everywhere (no clicks): a linear attack, a decay that eases into the
/// sustain level, and a release that eases from wherever the note was when the key let go down to
/// exactly zero at the release time.
class Envelope {
public:
    /// Times in seconds; sustainLevel 0..1. A zero sustain makes a percussive note that dies away
    /// during the decay however long it is held. A zero attack starts at full level, a click, so
    /// every sound here uses at least half a millisecond.
    Envelope(double attackSeconds, double decaySeconds, double sustainLevel, double releaseSeconds);

    /// Level 0..1 at secondsSinceStart for a note held gateSeconds before release.
    double LevelAt(double secondsSinceStart, double gateSeconds) const;
    /// Seconds until the level is back to zero: gate plus release.
    double LengthSeconds(double gateSeconds) const;

    double ReleaseSeconds() const { return mRelease; }

private:
    double HeldLevel(double secondsSinceStart) const;

    double mAttack;
    double mDecay;
    double mSustain;
    double mRelease;
};

} // namespace sfxgen
