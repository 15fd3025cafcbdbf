#include "foundation/Crypt.h"

#include "engine/Log.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace {

constexpr bool IsPrintableAscii16(std::string_view text) {
    if (text.size() != Crypt::cBlockSize) {
        return false;
    }
    for (const char c : text) {
        if (c < 0x20 || c > 0x7e) {
            return false;
        }
    }
    return true;
}
static_assert(IsPrintableAscii16(Crypt::cAesKey), "RAILYARD_SAVE_KEY must be 16 printable ASCII characters");
static_assert(IsPrintableAscii16(Crypt::cAesIV), "RAILYARD_SAVE_IV must be 16 printable ASCII characters");

// OpenSSL counts in int; a save is far below this, and anything larger is refused rather
// than truncated.
constexpr std::size_t cMaxBytes = INT_MAX / 2;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

/// AES-128-CBC, looked up once for the whole run: OpenSSL 3 finds the implementation behind a
/// cipher in its provider tables, which cost more than encrypting a save when it was done at
/// every save. Freed at exit, before OpenSSL cleans up after itself.
const EVP_CIPHER* Aes128Cbc() {
#if defined(OPENSSL_VERSION_MAJOR) && OPENSSL_VERSION_MAJOR >= 3
    static const std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> fetched(
        EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr), EVP_CIPHER_free);
    if (fetched) {
        return fetched.get();
    }
#endif
    return EVP_aes_128_cbc();
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

/// Runs AES-128-CBC over whole blocks with OpenSSL's padding off: our zero padding is added
/// and kept by the callers, so the cipher must neither add a block nor strip one.
std::string RunCipher(std::string_view input, bool encrypt) {
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context ||
        EVP_CipherInit_ex2(context.get(), Aes128Cbc(), Bytes(Crypt::cAesKey), Bytes(Crypt::cAesIV), encrypt ? 1 : 0,
                           nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) {
        throw SaveError("the cipher library could not start AES-128-CBC");
    }
    std::string output(input.size() + Crypt::cBlockSize, '\0');
    int written = 0;
    int finalWritten = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (EVP_CipherUpdate(context.get(), out, &written, Bytes(input), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        throw SaveError("the cipher library failed on " + std::to_string(input.size()) + " bytes");
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

/// Decodes canonical one-line Base64. EVP_DecodeBlock alone would skip surrounding whitespace
/// and count "=" padding as zero bytes, so the shape is checked here and the padding trimmed.
std::string DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw SaveError("the save text is not Base64: its length " + std::to_string(text.size()) +
                        " is not a multiple of 4");
    }
    if (text.size() > cMaxBytes) {
        throw SaveError("the save text is too long");
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // A non-empty text has at least 4 characters here, so looking at the last but one stays in
        // range.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    // Only the trailing padding is exempt, so "A=AA" is refused at character 1.
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Letter(text[i])) {
            throw SaveError("the save text is not Base64: character " + std::to_string(i) +
                            " is outside the Base64 alphabet");
        }
    }
    std::string bytes(text.size() / 4 * 3, '\0');
    const int decoded =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), Bytes(text), static_cast<int>(text.size()));
    // The decoder reports three bytes for every four characters, padding included. "QQ==" gives 3
    // bytes, and the resize below drops 2 of them to leave 1.
    if (decoded < 0 || static_cast<std::size_t>(decoded) != bytes.size()) {
        throw SaveError("the save text is not Base64");
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string EncodeBase64(std::string_view bytes) {
    // The extra byte holds the terminating zero EVP_EncodeBlock writes but does not count: 16
    // bytes need 24 characters plus 1, and the resize drops that one.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), Bytes(bytes), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

} // namespace

std::string Crypt::Encrypt(std::string_view text) {
    if (text.size() > cMaxBytes) {
        throw SaveError("the save text is too long to encrypt");
    }
    std::string padded(text);
    // Rounds up to a whole block: 20 bytes become 32, while 16 stay 16 and an empty text stays
    // empty.
    padded.resize((text.size() + cBlockSize - 1) / cBlockSize * cBlockSize, '\0');
    return EncodeBase64(RunCipher(padded, true));
}

std::string Crypt::Decrypt(std::string_view cryptText) {
    engine::Log::Info("暗号化解除します。");
    const std::string bytes = DecodeBase64(cryptText);
    if (bytes.size() % cBlockSize != 0) {
        throw SaveError("the save text holds " + std::to_string(bytes.size()) +
                        " bytes, not a whole number of 16-byte cipher blocks");
    }
    // The zero fill stays because it cannot be told from zero bytes of the text itself: 20 bytes
    // encrypted come back as 32, the last 12 zero.
    return RunCipher(bytes, false);
}
