#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::web {

/// AES-128 in CBC mode over whole 16-byte blocks, without padding, and standard Base64: what the
/// save cipher needs of OpenSSL, for the browser build, which has no OpenSSL. The bytes are the
/// same as OpenSSL's EVP_aes_128_cbc with padding off and EVP_EncodeBlock / EVP_DecodeBlock, so
/// a save written by either build reads in the other.
class Aes128Cbc {
public:
    static constexpr std::size_t cBlockSize = 16;
    using Block = std::array<std::uint8_t, cBlockSize>;

    Aes128Cbc(const std::uint8_t* key, const std::uint8_t* iv);

    /// Encrypts or decrypts `size` bytes (a multiple of 16) from `in` to `out` (may be the same
    /// buffer), chaining on from the previous call like one long message.
    void Encrypt(const std::uint8_t* in, std::uint8_t* out, std::size_t size);
    void Decrypt(const std::uint8_t* in, std::uint8_t* out, std::size_t size);

    /// Base64 of `bytes`, "=" padded, no line breaks (EVP_EncodeBlock).
    static std::string EncodeBase64(std::string_view bytes);
    /// Decodes Base64 of a length that is a multiple of 4, three bytes per four letters with each
    /// "=" read as a zero byte (EVP_DecodeBlock, which leaves trimming the padding to the
    /// caller). Spaces and tabs around the text are skipped, as OpenSSL does. -1 for a letter
    /// outside the alphabet or a length that is not a multiple of 4.
    static int DecodeBase64(std::uint8_t* out, const char* in, std::size_t size);

private:
    void EncryptBlock(Block& block) const;
    void DecryptBlock(Block& block) const;

    std::array<std::uint8_t, 176> mRoundKeys{}; ///< eleven 16-byte round keys
    Block mChain{};                             ///< the IV, then the last ciphertext block
};

} // namespace engine::web
