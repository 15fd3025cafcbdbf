/*
 * Turns an ARGB8888 surface into a complete PNG in memory and, through Save, writes it to disk.
 * Encode filters the rows into one buffer, deflates it in a single call and wraps the result in
 * chunks. An empty vector is its failure signal, which Save turns into an error text before it
 * opens the file.
 */
#include "engine/sdl/PngWriter.h"

#include <SDL.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace {

// Most significant byte first, as PNG stores integers: 800 (0x320) is appended as 00 00 03 20.
void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

/// Appends a chunk: length, type, data, CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* data, std::size_t size) {
    PutBig32(out, static_cast<std::uint32_t>(size));
    // An offset rather than a pointer, since the inserts below may reallocate the vector.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(size + 4));
    PutBig32(out, static_cast<std::uint32_t>(crc));
}

} // namespace

std::vector<std::uint8_t> PngWriter::Encode(const SDL_Surface& surface) {
    if (surface.format == nullptr || surface.format->format != SDL_PIXELFORMAT_ARGB8888 || surface.w <= 0 ||
        surface.h <= 0) {
        return {};
    }
    const auto width = static_cast<std::size_t>(surface.w);
    const auto height = static_cast<std::size_t>(surface.h);
    const std::size_t rowBytes = width * 4;

    // Rows as filter byte 1 ("sub": each byte minus the same byte of the pixel to its left).
    std::vector<std::uint8_t> raw((rowBytes + 1) * height);
    for (std::size_t y = 0; y < height; ++y) {
        // Rows are stepped by pitch, which can be larger than width * 4 when the surface pads
        // them.
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface.pixels) +
                                                                    y * static_cast<std::size_t>(surface.pitch));
        std::uint8_t* row = raw.data() + y * (rowBytes + 1);
        *row++ = 1;
        // Starts at zero for each row: the first pixel has no left neighbour, so its bytes are
        // stored unchanged.
        std::uint8_t previous[4] = {0, 0, 0, 0};
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t argb = pixels[x];
            const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                                          static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
            for (int c = 0; c < 4; ++c) {
                // The difference wraps modulo 256: 10 after 250 is stored as 16, and the decoder's
                // 250 + 16 gives 10 again.
                row[x * 4 + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(rgba[c] - previous[c]);
                previous[c] = rgba[c];
            }
        }
    }

    std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(raw.size())));
    // Goes in as the buffer's capacity and comes out of compress2 as the number of bytes used.
    uLongf packedSize = static_cast<uLongf>(packed.size());
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK) {
        return {};
    }

    std::vector<std::uint8_t> out;
    // Signature (8), IHDR (25), IDAT framing (12) and IEND (12) add 57 bytes to the packed data,
    // so 64 avoids a reallocation.
    out.reserve(packedSize + 64);
    static const std::uint8_t cSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), cSignature, cSignature + 8);
    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(width));
    PutBig32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header.data(), header.size());
    PutChunk(out, "IDAT", packed.data(), packedSize);
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

bool PngWriter::Save(const SDL_Surface& surface, const std::string& path, std::string& error) {
    const std::vector<std::uint8_t> bytes = Encode(surface);
    if (bytes.empty()) {
        error = "cannot encode the picture";
        return false;
    }
    errno = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = errno != 0 ? std::strerror(errno) : "cannot be opened";
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Saved before fclose, which may overwrite errno.
    const int writeErrno = errno;
    // Closed by hand because buffered data may fail to reach the disk only now; release keeps the
    // deleter from closing the file twice.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        error = writeErrno != 0 ? std::strerror(writeErrno) : errno != 0 ? std::strerror(errno) : "write failed";
        return false;
    }
    return true;
}

} // namespace engine
