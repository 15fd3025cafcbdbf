/*
 * Keeps a log of sounds played against a clock that moves only when told to, then answers
 * questions from that log or renders it to samples afterwards. Play assigns a handle and stores
 * two parallel entries, the call itself and its changing state; SetVolume, Stop and the queries
 * reach that state through Find. Trim bounds the log and moves voices that still sound into a side
 * map, which Find consults second. Mix replays what is kept, decoding each file with
 * ReadStereoPcm, while Play takes lengths from the separate header reader WavDuration.
 */
#include "engine/headless/HeadlessAudio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace engine {

namespace {

// Each byte is widened before shifting, because a byte of 0x80 or more shifted by 24 as a plain
// int would reach the sign bit. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
std::uint32_t ReadLittle32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint16_t ReadLittle16(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }

/// The mixer's volume steps: 0 to 128, rounded.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 128.0f)); }

} // namespace

// Loads the whole file, walks its chunks for the format and the samples, then converts. A file
// that cannot be opened yields no bytes and so fails the size test that follows.
std::vector<std::int16_t> HeadlessAudio::ReadStereoPcm(const std::string& file, int rate) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0 || rate <= 0) {
        return {};
    }
    int channels = 0;
    std::uint32_t fileRate = 0;
    int bits = 0;
    std::size_t dataAt = 0;
    std::size_t dataBytes = 0;
    // The loop condition guarantees a full eight-byte chunk header, and each pass moves on by at
    // least eight bytes, so the walk ends even on zero-sized chunks.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = ReadLittle32(bytes.data() + at + 4);
        const std::size_t body = at + 8;
        // The declared size may run past the end of the file, so reads are limited to what is
        // there. The format branch needs 16 bytes because the bit depth occupies bytes 14 and 15.
        const std::size_t available = std::min<std::size_t>(size, bytes.size() - body);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && available >= 16) {
            if (ReadLittle16(bytes.data() + body) != 1) {
                return {}; // not plain PCM
            }
            channels = ReadLittle16(bytes.data() + body + 2);
            fileRate = ReadLittle32(bytes.data() + body + 4);
            bits = ReadLittle16(bytes.data() + body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            dataAt = body;
            dataBytes = available;
        }
        // Zero works as "not found yet" for the data offset, since a chunk body starts at byte 20
        // at the earliest.
        if (channels != 0 && dataAt != 0) {
            break;
        }
        // Bodies are padded to even length: a chunk of size 5 at offset 12 is followed by one at
        // 12 + 8 + 5 + 1 = 26. The declared size is used here, so an oversized chunk ends the
        // walk.
        at = body + static_cast<std::size_t>(size) + (size & 1u);
    }
    if (bits != 16 || (channels != 1 && channels != 2) || fileRate < 1000 || fileRate > 384000 || dataAt == 0) {
        return {};
    }
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * 2;
    // Integer division drops an incomplete frame at the end of the data.
    const std::size_t frames = dataBytes / frameBytes;
    const auto sample = [&](std::size_t frame, int channel) {
        const std::uint8_t* at = bytes.data() + dataAt + frame * frameBytes + static_cast<std::size_t>(channel) * 2;
        return static_cast<std::int16_t>(ReadLittle16(at));
    };
    // 22050 frames at 22050 Hz become 44100 frames at 44100 Hz. With no source frames this is 0,
    // so the loop below never evaluates frames - 1, which would wrap round.
    const std::size_t outFrames =
        static_cast<std::size_t>(static_cast<double>(frames) * rate / static_cast<double>(fileRate));
    std::vector<std::int16_t> out;
    out.reserve(outFrames * 2);
    for (std::size_t i = 0; i < outFrames; ++i) {
        // The source position is rounded down: going from 22050 to 44100 Hz, output frame 3 maps
        // to 1.5 and takes source frame 1. The minimum keeps the index inside the source if
        // floating-point rounding overshoots.
        const std::size_t from =
            std::min(frames - 1, static_cast<std::size_t>(static_cast<double>(i) * fileRate / rate));
        out.push_back(sample(from, 0));
        out.push_back(sample(from, channels == 2 ? 1 : 0));
    }
    return out;
}

// Works in two passes: first every voice is given a channel in play order, then the channels are
// rendered one after another. The split matters because clamping at each addition makes the result
// depend on the order of the additions.
HeadlessAudio::Mixdown HeadlessAudio::Mix(int channels) const {
    Mixdown mix;
    const int rate = Mixdown::cRate;
    const auto toFrame = [rate](double seconds) {
        return seconds <= 0.0 ? std::size_t{0} : static_cast<std::size_t>(std::llround(seconds * rate));
    };
    const std::size_t total = toFrame(mNow);
    mix.mSamples.assign(total * 2, 0);
    // Sums without clamping, kept beside the real output so the peak can show how far above full
    // scale the mix went. 64 bits leave room for many overlapping voices.
    std::vector<std::int64_t> unclipped(total * 2, 0);

    // Channels as the device hands them out: the lowest one whose sound has ended.
    std::vector<std::vector<std::size_t>> onChannel(static_cast<std::size_t>(std::max(channels, 0)));
    // The initial -1 makes every channel free for a voice starting at time 0. With zero or fewer
    // channels requested the list is empty, and every voice that has samples counts as dropped.
    std::vector<double> busyUntil(onChannel.size(), -1.0);
    // Every voice kept, in the order they were played.
    std::vector<std::pair<const PlayRecord*, const VoiceState*>> voices;
    for (const auto& [voice, kept] : mStillSounding) {
        voices.emplace_back(&kept.mRecord, &kept.mState);
    }
    // The map has no useful order, so handles, which rise with each play, restore it. All voices
    // set aside have handles below those in the history, so appending the history afterwards keeps
    // the whole list in play order.
    std::sort(voices.begin(), voices.end(),
              [](const auto& a, const auto& b) { return a.first->mVoice < b.first->mVoice; });
    for (std::size_t i = 0; i < mHistory.size(); ++i) {
        voices.emplace_back(&mHistory[i], &mVoices[i]);
    }
    std::unordered_map<std::string, std::vector<std::int16_t>> pcm;
    for (std::size_t voice = 0; voice < voices.size(); ++voice) {
        const VoiceState& state = *voices[voice].second;
        const std::string& file = voices[voice].first->mFile;
        // Each file is decoded once per mix, and an empty result is remembered too.
        auto known = pcm.find(file);
        if (known == pcm.end()) {
            known = pcm.emplace(file, ReadStereoPcm(file, rate)).first;
        }
        if (known->second.empty()) {
            continue; // nothing to play: the device gives no voice either
        }
        const double length = static_cast<double>(known->second.size() / 2) / rate;
        const double end = state.mStopped ? state.mStoppedAt : state.mLoop ? 1e300 : state.mStart + length;
        std::size_t channel = 0;
        // The comparison is strict, so a channel busy until 2.0 can take a voice starting at
        // exactly 2.0. A looping voice that was not stopped holds its channel until 1e300, in
        // effect for good.
        while (channel < busyUntil.size() && busyUntil[channel] > state.mStart) {
            ++channel;
        }
        if (channel == busyUntil.size()) {
            ++mix.mDroppedVoices;
            continue;
        }
        busyUntil[channel] = end;
        onChannel[channel].push_back(voice);
    }

    for (const std::vector<std::size_t>& played : onChannel) {
        for (const std::size_t voice : played) {
            const VoiceState& state = *voices[voice].second;
            const std::vector<std::int16_t>& source = pcm[voices[voice].first->mFile];
            const std::size_t length = source.size() / 2;
            const std::size_t first = toFrame(state.mStart);
            // The end is the earliest of the mix's end, the stop and, for a voice that does not
            // loop, the end of its samples. If that lies at or before the first frame, nothing is
            // added.
            std::size_t last = total;
            if (state.mStopped) {
                last = std::min(last, toFrame(state.mStoppedAt));
            }
            if (!state.mLoop) {
                last = std::min(last, first + length);
            }
            int volume = MixerVolume(voices[voice].first->mVolume);
            std::size_t nextChange = 0;
            for (std::size_t frame = first; frame < last; ++frame) {
                // Several changes may fall on one frame; the loop consumes them all and the last
                // one counts. A change at 0.5 s applies from frame 22050.
                while (nextChange < state.mVolumeChanges.size() &&
                       toFrame(state.mVolumeChanges[nextChange].first) <= frame) {
                    volume = MixerVolume(state.mVolumeChanges[nextChange].second);
                    ++nextChange;
                }
                // Wraps a looping voice: with a length of 3 frames, the eighth frame played
                // (offset 7) reads source frame 1. The length is never 0 here, because voices
                // without samples got no channel.
                const std::size_t from = (frame - first) % length;
                for (std::size_t side = 0; side < 2; ++side) {
                    const int scaled = source[from * 2 + side] * volume / 128;
                    std::int16_t& out = mix.mSamples[frame * 2 + side];
                    // With a running value of 30000, adding 10000 gives 32767, and adding -10000
                    // after that gives 22767, whereas the unclamped sum is 30000.
                    out = static_cast<std::int16_t>(std::clamp(out + scaled, -32768, 32767));
                    unclipped[frame * 2 + side] += scaled;
                }
            }
        }
    }

    std::int64_t loudest = 0;
    for (std::size_t i = 0; i < mix.mSamples.size(); ++i) {
        if (mix.mSamples[i] >= 32767 || mix.mSamples[i] <= -32768) {
            ++mix.mClippedSamples;
        }
        loudest = std::max<std::int64_t>(loudest, unclipped[i] < 0 ? -unclipped[i] : unclipped[i]);
    }
    // The logarithm of zero is avoided by leaving a silent mix at the default peak. A loudest sum
    // of 16384 gives about -6 dB, and 32768 gives 0.
    if (loudest > 0) {
        mix.mPeakDecibels = 20.0 * std::log10(static_cast<double>(loudest) / 32768.0);
    }
    return mix;
}

// Reads only chunk headers and the start of the format, so the samples are never loaded. The
// format tag is not examined: a compressed WAV can have a length here although ReadStereoPcm
// returns nothing for it, and Mix then skips that voice.
std::optional<double> HeadlessAudio::WavDuration(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    in.seekg(0, std::ios::beg);

    std::array<std::uint8_t, 12> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) || std::memcmp(header.data(), "RIFF", 4) != 0 ||
        std::memcmp(header.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    // Chunks follow one another (id, little-endian size, body padded to an even length);
    // "fmt " and "data" may come in either order with other chunks (LIST, fact) in between.
    std::uint32_t bytesPerSecond = 0;
    std::optional<std::uint64_t> dataBytes;
    std::array<std::uint8_t, 8> chunk{};
    while (in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
        const std::uint32_t size = ReadLittle32(chunk.data() + 4);
        // Taken before the format fields are read, so the jump to the next chunk is measured from
        // the body's start however much of it was consumed.
        const std::streamoff bodyStart = in.tellg();
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<std::uint8_t, 12> format{}; // tag, channels, sample rate, byte rate
            if (size < format.size() || !in.read(reinterpret_cast<char*>(format.data()), format.size())) {
                return std::nullopt;
            }
            bytesPerSecond = ReadLittle32(format.data() + 8);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            // A file written while recording may give a size past the end (or 0xFFFFFFFF):
            // what is really there is what plays.
            dataBytes = std::min<std::uint64_t>(
                size, static_cast<std::uint64_t>(std::max<std::streamoff>(0, fileSize - bodyStart)));
        }
        if (bytesPerSecond != 0 && dataBytes) {
            break;
        }
        in.clear();
        // The sum is made in the wider stream offset type, so a size near 4 GB does not wrap. A
        // jump past the end makes the next header read fail, which ends the loop.
        in.seekg(bodyStart + static_cast<std::streamoff>(size) + (size & 1u));
    }
    if (bytesPerSecond == 0 || !dataBytes) {
        return std::nullopt;
    }
    // For example, 176400 data bytes at 88200 bytes per second last 2 seconds.
    return static_cast<double>(*dataBytes) / static_cast<double>(bytesPerSecond);
}

AudioDevice::Voice HeadlessAudio::Play(const std::string& file, float volume, bool loop) {
    // Failures are cached as 0, so a file that could not be read at its first play keeps length 0
    // on this device even if it appears later.
    auto known = mDurations.find(file);
    if (known == mDurations.end()) {
        known = mDurations.emplace(file, WavDuration(file).value_or(0.0)).first;
    }
    if (mNextVoice == std::numeric_limits<Voice>::max()) {
        return cNoVoice; // handles are never reused, and this one is the last
    }
    const Voice voice = mNextVoice++;
    VoiceState state;
    state.mStart = mNow;
    state.mDuration = known->second;
    state.mVolume = volume;
    state.mLoop = loop;
    // The two lists must grow and shrink together: the same index in both means the same voice.
    mVoices.push_back(std::move(state));
    mHistory.push_back({file, volume, loop, mNow, voice});
    // Trimmed in batches, so each play costs the same on average.
    if (mHistory.size() >= 2 * mHistoryLimit) {
        // With a limit of 4, the eighth record triggers a trim back to 4. The voice just added is
        // the newest, so it stays in the history.
        Trim();
    }
    return voice;
}

void HeadlessAudio::SetHistoryLimit(std::size_t plays) {
    // A limit of 0 would make Play trim on every call and push out the very play it had just
    // recorded.
    mHistoryLimit = std::max<std::size_t>(plays, 1);
    if (mHistory.size() > mHistoryLimit) {
        Trim();
    }
}

bool HeadlessAudio::Sounding(const VoiceState& state) const {
    return !state.mStopped && state.mDuration > 0.0 && (state.mLoop || mNow - state.mStart < state.mDuration);
}

// Ended voices are purged from the side map first, so it does not grow with every loop or long
// sound that was once set aside.
void HeadlessAudio::Trim() {
    std::erase_if(mStillSounding, [this](const auto& entry) { return !Sounding(entry.second.mState); });
    if (mHistory.size() <= mHistoryLimit) {
        return;
    }
    const std::size_t drop = mHistory.size() - mHistoryLimit;
    for (std::size_t i = 0; i < drop; ++i) {
        if (Sounding(mVoices[i])) {
            // Moving the entries out is fine because the same leading range is erased from both
            // lists right after.
            mStillSounding.emplace(mHistory[i].mVoice, Kept{std::move(mHistory[i]), std::move(mVoices[i])});
        }
    }
    mHistory.erase(mHistory.begin(), mHistory.begin() + static_cast<std::ptrdiff_t>(drop));
    mVoices.erase(mVoices.begin(), mVoices.begin() + static_cast<std::ptrdiff_t>(drop));
    // Keeps the rule Find relies on, that index i holds handle mFirstVoice + i. After dropping 4
    // of the handles 0 to 7, handle 5 is at index 1.
    mFirstVoice += static_cast<Voice>(drop);
}

// Returns null for a handle that was never issued or whose voice was forgotten. The pointer is for
// immediate use: a later Play or Trim may move or erase the state.
const HeadlessAudio::VoiceState* HeadlessAudio::Find(Voice voice) const {
    if (voice >= mFirstVoice && voice < mNextVoice) {
        return &mVoices[static_cast<std::size_t>(voice - mFirstVoice)];
    }
    const auto kept = mStillSounding.find(voice);
    return kept == mStillSounding.end() ? nullptr : &kept->second.mState;
}

HeadlessAudio::VoiceState* HeadlessAudio::Find(Voice voice) {
    // Shares the const lookup; casting const away is valid because this overload runs only on a
    // non-const object.
    return const_cast<VoiceState*>(static_cast<const HeadlessAudio*>(this)->Find(voice));
}

void HeadlessAudio::SetVolume(Voice voice, float volume) {
    if (VoiceState* state = Find(voice)) {
        if (state->mVolume == volume) {
            return; // no change: keeps a voice set to the same volume every frame small
        }
        state->mVolume = volume;
        // Appended in call order, which Mix relies on when it steps through the changes. The
        // starting volume is not listed here; Mix takes it from the play record.
        state->mVolumeChanges.emplace_back(mNow, volume);
    }
}

void HeadlessAudio::Stop(Voice voice) {
    if (VoiceState* state = Find(voice)) {
        // Only the first stop sets the time, so stopping again later does not lengthen the voice
        // in the mix.
        if (!state->mStopped) {
            state->mStopped = true;
            state->mStoppedAt = mNow;
        }
    }
}

bool HeadlessAudio::IsPlaying(Voice voice) const {
    const VoiceState* state = Find(voice);
    if (!state || state->mStopped || state->mDuration <= 0.0) {
        return false;
    }
    // The end is exclusive: a 2-second voice started at 1.0 no longer plays at 3.0. Sounding
    // applies the same test when Trim decides what to keep, so a change to one belongs in both.
    return state->mLoop || mNow - state->mStart < state->mDuration;
}

float HeadlessAudio::VolumeOf(Voice voice) const {
    const VoiceState* state = Find(voice);
    return state ? state->mVolume : 0.0f;
}

double HeadlessAudio::DurationOf(Voice voice) const {
    const VoiceState* state = Find(voice);
    return state ? state->mDuration : 0.0;
}

} // namespace engine
