#include "engine/headless/HeadlessAudio.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

std::uint32_t ReadLittle32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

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
        in.seekg(bodyStart + static_cast<std::streamoff>(size) + (size & 1u));
    }
    if (bytesPerSecond == 0 || !dataBytes) {
        return std::nullopt;
    }
    return static_cast<double>(*dataBytes) / static_cast<double>(bytesPerSecond);
}

AudioDevice::Voice HeadlessAudio::Play(const std::string& file, float volume, bool loop) {
    auto known = mDurations.find(file);
    if (known == mDurations.end()) {
        known = mDurations.emplace(file, WavDuration(file).value_or(0.0)).first;
    }
    const Voice voice = static_cast<Voice>(mVoices.size());
    mVoices.push_back({mNow, known->second, volume, loop, false});
    mHistory.push_back({file, volume, loop, mNow, voice});
    return voice;
}

const HeadlessAudio::VoiceState* HeadlessAudio::Find(Voice voice) const {
    if (voice < 0 || static_cast<std::size_t>(voice) >= mVoices.size()) {
        return nullptr;
    }
    return &mVoices[static_cast<std::size_t>(voice)];
}

void HeadlessAudio::SetVolume(Voice voice, float volume) {
    if (Find(voice)) {
        mVoices[static_cast<std::size_t>(voice)].mVolume = volume;
    }
}

void HeadlessAudio::Stop(Voice voice) {
    if (Find(voice)) {
        mVoices[static_cast<std::size_t>(voice)].mStopped = true;
    }
}

bool HeadlessAudio::IsPlaying(Voice voice) const {
    const VoiceState* state = Find(voice);
    if (!state || state->mStopped || state->mDuration <= 0.0) {
        return false;
    }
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
