#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sfxgen {

class SampleBuffer;

/// Encodes buffers as 16-bit PCM mono RIFF/WAVE at 44100 Hz: the one format every audio backend
/// the game runs on can play without a decoder.
class WavWriter {
public:
    /// Bytes in the canonical 44-byte-header layout.
    static std::vector<std::uint8_t> Encode(const SampleBuffer& buffer);
    /// One sample as a 16-bit value. Out-of-range input is clamped to full scale: converting
    /// without the clamp would wrap a loud peak around to the opposite sign, a loud crack.
    static std::int16_t ToPcm16(double sample);
    /// Writes the file, creating its folders. Throws std::runtime_error naming the path on failure.
    static void Write(const std::filesystem::path& path, const SampleBuffer& buffer);
};

} // namespace sfxgen
