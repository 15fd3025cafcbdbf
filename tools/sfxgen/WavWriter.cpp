/*
 * Turns a buffer of doubles into a complete WAV image in memory and then puts that image on disk.
 * Encode computes the data size first, because the header stores it ahead of the samples, and
 * Write opens the file only once encoding has succeeded, so a sound that is too long leaves an
 * existing file untouched. Errors in either step surface as std::runtime_error.
 */
#include "WavWriter.h"

#include "SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

namespace sfxgen {

namespace {

constexpr std::uint16_t cChannels = 1;
constexpr std::uint16_t cBitsPerSample = 16;
constexpr std::uint16_t cBlockAlign = cChannels * cBitsPerSample / 8; // bytes per sample frame
// 4 bytes for "WAVE", 8 + 16 for the fmt chunk and 8 for the data chunk's tag and size make 36.
constexpr std::uint32_t cHeaderBytesAfterRiffSize = 36;               // "WAVE" + fmt chunk + data chunk header

// RIFF is little-endian; writing byte by byte keeps the output identical on any host.
void PutU16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    PutU16(bytes, static_cast<std::uint16_t>(value & 0xFFFFu));
    PutU16(bytes, static_cast<std::uint16_t>(value >> 16));
}

void PutTag(std::vector<std::uint8_t>& bytes, const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }

} // namespace

// NaN is turned into silence first, because std::clamp would let it through and std::lround has no
// defined result for it. Rounding goes away from zero at a half: 0.5 gives 16383.5, stored as
// 16384.
std::int16_t WavWriter::ToPcm16(double sample) {
    // Symmetric scale: +1 and -1 both land on +-32767, so a waveform keeps its shape.
    const double clamped = std::clamp(std::isnan(sample) ? 0.0 : sample, -1.0, 1.0);
    return static_cast<std::int16_t>(std::lround(clamped * std::numeric_limits<std::int16_t>::max()));
}

std::vector<std::uint8_t> WavWriter::Encode(const SampleBuffer& buffer) {
    const std::uint64_t dataBytes = static_cast<std::uint64_t>(buffer.Size()) * cBlockAlign;
    // The RIFF size field holds header plus data in 32 bits, so this limit keeps both narrowing
    // casts below from wrapping.
    if (dataBytes > std::numeric_limits<std::uint32_t>::max() - cHeaderBytesAfterRiffSize) {
        throw std::runtime_error("sound too long for a WAV file");
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    PutU32(bytes, static_cast<std::uint32_t>(cHeaderBytesAfterRiffSize + dataBytes));
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16); // size of the PCM fmt chunk
    PutU16(bytes, 1);  // format 1: integer PCM
    PutU16(bytes, cChannels);
    PutU32(bytes, cSampleRate);
    PutU32(bytes, cSampleRate * cBlockAlign); // bytes per second
    PutU16(bytes, cBlockAlign);
    PutU16(bytes, cBitsPerSample);
    PutTag(bytes, "data");
    PutU32(bytes, static_cast<std::uint32_t>(dataBytes));
    for (double sample : buffer.Samples()) {
        // The unsigned cast keeps the two's complement bits: -1 is written as FF FF.
        PutU16(bytes, static_cast<std::uint16_t>(ToPcm16(sample)));
    }
    return bytes;
}

void WavWriter::Write(const std::filesystem::path& path, const SampleBuffer& buffer) {
    const std::vector<std::uint8_t> bytes = Encode(buffer);
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            throw std::runtime_error("cannot create folder " + path.parent_path().string() + ": " + error.message());
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        throw std::runtime_error("cannot open " + path.string() + " for writing");
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream's buffer, so a full disk may show up only here; the check has to
    // come after it.
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace sfxgen
