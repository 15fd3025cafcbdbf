// The browser build's save cipher (engine/web/Aes128Cbc under an EVP-shaped shim) against
// OpenSSL itself: the same bytes both ways, so a save moves between the builds. This program's
// Crypt.cpp is compiled over the shim; the references here call the real OpenSSL.

#include "engine/web/Aes128Cbc.h"
#include "foundation/Crypt.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::web::Aes128Cbc;

// Two lowercase digits per byte, high nibble first, so 0x69 becomes "69" and the result compares
// directly with a hex literal.
std::string Hex(const std::uint8_t* bytes, std::size_t size) {
    static constexpr char cDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += cDigits[bytes[i] >> 4];
        text += cDigits[bytes[i] & 15];
    }
    return text;
}

/// OpenSSL's AES-128-CBC with padding off over whole blocks.
std::vector<std::uint8_t> OpenSslCbc(const std::vector<std::uint8_t>& in, const std::uint8_t* key,
                                     const std::uint8_t* iv, bool encrypt) {
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // EVP_CipherUpdate may need room for up to one block beyond its input, hence the 16 spare
    // bytes, which the final resize trims off.
    std::vector<std::uint8_t> out(in.size() + 16);
    int written = 0;
    int finalWritten = 0;
    EXPECT_EQ(EVP_CipherInit_ex2(context, EVP_aes_128_cbc(), key, iv, encrypt ? 1 : 0, nullptr), 1);
    // With padding left on, encryption would append a block and decryption would try to strip one.
    // With it off, EVP_CipherFinal_ex fails on a partial block, so the input length must be a
    // multiple of 16.
    EVP_CIPHER_CTX_set_padding(context, 0);
    EXPECT_EQ(EVP_CipherUpdate(context, out.data(), &written, in.data(), static_cast<int>(in.size())), 1);
    EXPECT_EQ(EVP_CipherFinal_ex(context, out.data() + written, &finalWritten), 1);
    EVP_CIPHER_CTX_free(context);
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

std::string OpenSslBase64(const std::string& bytes) {
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes but does not count. Four bytes give 6 / 3 * 4 + 1 = 9, and the resize
    // cuts that to the 8 returned.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

TEST(WebCipherTest, MatchesTheStandardsTestVector) {
    // FIPS-197 appendix C.1: one block under AES-128 (CBC with a zero IV is plain AES on it).
    std::uint8_t key[16];
    std::uint8_t plain[16];
    for (int i = 0; i < 16; ++i) {
        key[i] = static_cast<std::uint8_t>(i);
        // Yields 00, 11, 22 up to ff; 15 * 0x11 is 255, so nothing is lost in the cast.
        plain[i] = static_cast<std::uint8_t>(i * 0x11);
    }
    const std::uint8_t iv[16] = {};
    std::uint8_t out[16];
    Aes128Cbc(key, iv).Encrypt(plain, out, 16);
    EXPECT_EQ(Hex(out, 16), "69c4e0d86a7b0430d8cdb78070b4c55a");
    std::uint8_t back[16];
    Aes128Cbc(key, iv).Decrypt(out, back, 16);
    EXPECT_EQ(Hex(back, 16), Hex(plain, 16));
}

TEST(WebCipherTest, ChainsBlocksExactlyAsOpenSsl) {
    // The fixed seed repeats the same keys, IVs and data on each run, so a failure can be
    // reproduced.
    std::mt19937 random(20261224);
    // One block involves only the IV; from two blocks on, each later block also depends on the
    // ciphertext before it.
    for (std::size_t blocks : {1u, 2u, 3u, 7u, 64u, 301u}) {
        std::uint8_t key[16];
        std::uint8_t iv[16];
        for (int i = 0; i < 16; ++i) {
            key[i] = static_cast<std::uint8_t>(random());
            iv[i] = static_cast<std::uint8_t>(random());
        }
        std::vector<std::uint8_t> plain(blocks * 16);
        for (auto& byte : plain) {
            byte = static_cast<std::uint8_t>(random());
        }
        std::vector<std::uint8_t> ours(plain.size());
        Aes128Cbc(key, iv).Encrypt(plain.data(), ours.data(), plain.size());
        EXPECT_EQ(ours, OpenSslCbc(plain, key, iv, true)) << blocks << " blocks";
        std::vector<std::uint8_t> back(ours.size());
        Aes128Cbc(key, iv).Decrypt(ours.data(), back.data(), ours.size());
        EXPECT_EQ(back, plain) << blocks << " blocks";
    }
}

TEST(WebCipherTest, Base64MatchesOpenSslForEveryTailLength) {
    std::string bytes;
    for (int length = 0; length <= 40; ++length) {
        const std::string text = Aes128Cbc::EncodeBase64(bytes);
        EXPECT_EQ(text, OpenSslBase64(bytes)) << length << " bytes";
        // Each four characters decode to three bytes; the three extra bytes stay zero unless a
        // decoder writes past its output, which the whole-buffer comparison below would show.
        std::vector<std::uint8_t> decoded(text.size() / 4 * 3 + 3);
        std::vector<std::uint8_t> reference(decoded.size());
        const int ours = Aes128Cbc::DecodeBase64(decoded.data(), text.data(), text.size());
        const int theirs = EVP_DecodeBlock(reference.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                           static_cast<int>(text.size()));
        // EVP_DecodeBlock counts the bytes that '=' stands in for, so four source bytes, encoded
        // as eight characters, return 6 rather than 4. The shim has to return the same count.
        EXPECT_EQ(ours, theirs) << length << " bytes";
        EXPECT_EQ(decoded, reference) << length << " bytes";
        // Growing the input last means each pass sees exactly length bytes. The values run from
        // 0xf0 to 0xff and wrap, so the high bit is always set and a sign-extended char would show
        // up in the encoding.
        bytes += static_cast<char>(0xf0 + length % 16);
    }
    // In order: a length that is not a multiple of four, a character outside the alphabet, a
    // newline inside the group, and bytes above 0x7f, which are negative where char is signed.
    for (const std::string& bad : std::vector<std::string>{"abc", "ab$=", "a\nbc", "\x80\x81\x82\x83"}) {
        std::uint8_t out[8];
        EXPECT_EQ(Aes128Cbc::DecodeBase64(out, bad.data(), bad.size()), -1) << bad;
        EXPECT_EQ(
            EVP_DecodeBlock(out, reinterpret_cast<const unsigned char*>(bad.data()), static_cast<int>(bad.size())), -1)
            << bad;
    }
}

TEST(WebCipherTest, SaveTextIsTheSameAsOpenSslWrites) {
    const auto* key = reinterpret_cast<const std::uint8_t*>(Crypt::cAesKey.data());
    const auto* iv = reinterpret_cast<const std::uint8_t*>(Crypt::cAesIV.data());
    // The lengths cover no blocks at all, a partial block, exactly one block, and multi-byte text
    // running over many blocks.
    for (const std::string& text : {std::string(), std::string("{\"coin\":\"12\"}"), std::string(16, 'x'),
                                    std::string("ユーザー名 とても長い名前 ") + std::string(500, '7')}) {
        std::vector<std::uint8_t> padded(text.begin(), text.end());
        // Zero fill up to the next multiple of 16: 13 bytes become 16, while 0 and 16 stay as they
        // are, with no extra block added.
        padded.resize((padded.size() + 15) / 16 * 16, 0);
        const std::vector<std::uint8_t> cipher = OpenSslCbc(padded, key, iv, true);
        const std::string expected = OpenSslBase64(std::string(cipher.begin(), cipher.end()));
        EXPECT_EQ(Crypt::Encrypt(text), expected) << text.size() << " bytes";
        // The zero fill is not removed by Decrypt, so the expected value is the padded text: 13
        // bytes come back as 16, ending in three NULs.
        EXPECT_EQ(Crypt::Decrypt(expected), std::string(padded.begin(), padded.end())) << text.size() << " bytes";
    }
}

TEST(WebCipherTest, DamagedSaveTextIsRefusedAsWithOpenSsl) {
    // The first two fail as base64. The last two are well-formed but hold 3 and 4 bytes, which is
    // not a whole number of cipher blocks.
    for (const std::string_view bad : {"abc", "ab$=abcd", "QUJD", "QUJDRA=="}) {
        EXPECT_THROW(Crypt::Decrypt(bad), SaveError) << bad;
    }
}

} // namespace
