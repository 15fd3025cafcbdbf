#pragma once

// The part of OpenSSL's EVP interface the save cipher uses, for the browser build, which has no
// OpenSSL: AES-128-CBC without padding and Base64, on engine::web::Aes128Cbc. Only the calls the
// game makes exist; asking for padding (OpenSSL's default) makes the final call fail, so a
// caller that forgets to switch it off notices at once instead of writing different bytes.
// Everything has internal linkage, so a program may also link the real OpenSSL elsewhere.

#include "engine/web/Aes128Cbc.h"

#include <cstddef>
#include <new>
#include <optional>
#include <string>
#include <string_view>

struct evp_cipher_st {
    int mKeyBits;
};
using EVP_CIPHER = evp_cipher_st;

struct evp_cipher_ctx_st {
    std::optional<engine::web::Aes128Cbc> mCipher;
    bool mEncrypt = true;
    bool mPadding = true;
    std::size_t mPending = 0; ///< bytes given that do not fill a block yet (a failure with padding off)
};
using EVP_CIPHER_CTX = evp_cipher_ctx_st;
struct OSSL_PARAM;

namespace {

inline EVP_CIPHER_CTX* EVP_CIPHER_CTX_new() { return new (std::nothrow) EVP_CIPHER_CTX(); }

inline void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* context) { delete context; }

inline const EVP_CIPHER* EVP_aes_128_cbc() {
    static const EVP_CIPHER cipher{128};
    return &cipher;
}

inline int EVP_CipherInit_ex2(EVP_CIPHER_CTX* context, const EVP_CIPHER* cipher, const unsigned char* key,
                              const unsigned char* iv, int encrypt, const OSSL_PARAM*) {
    if (context == nullptr || cipher == nullptr || cipher->mKeyBits != 128 || key == nullptr || iv == nullptr) {
        return 0;
    }
    context->mCipher.emplace(key, iv);
    context->mEncrypt = encrypt != 0;
    context->mPending = 0;
    return 1;
}

inline int EVP_CIPHER_CTX_set_padding(EVP_CIPHER_CTX* context, int padding) {
    if (context == nullptr) {
        return 0;
    }
    context->mPadding = padding != 0;
    return 1;
}

/// Whole blocks only: a caller with padding off hands whole blocks, and a remainder makes
/// EVP_CipherFinal_ex fail as OpenSSL's does.
inline int EVP_CipherUpdate(EVP_CIPHER_CTX* context, unsigned char* out, int* written, const unsigned char* in,
                            int size) {
    if (context == nullptr || !context->mCipher || written == nullptr || size < 0 || context->mPending != 0) {
        return 0;
    }
    const std::size_t bytes = static_cast<std::size_t>(size);
    const std::size_t whole = bytes / engine::web::Aes128Cbc::cBlockSize * engine::web::Aes128Cbc::cBlockSize;
    if (context->mEncrypt) {
        context->mCipher->Encrypt(in, out, whole);
    } else {
        context->mCipher->Decrypt(in, out, whole);
    }
    context->mPending = bytes - whole;
    *written = static_cast<int>(whole);
    return 1;
}

inline int EVP_CipherFinal_ex(EVP_CIPHER_CTX* context, unsigned char*, int* written) {
    if (context == nullptr || !context->mCipher || written == nullptr || context->mPadding ||
        context->mPending != 0) {
        return 0;
    }
    *written = 0;
    return 1;
}

inline int EVP_EncodeBlock(unsigned char* out, const unsigned char* in, int size) {
    if (size < 0) {
        return -1;
    }
    const std::string text = engine::web::Aes128Cbc::EncodeBase64(
        std::string_view(reinterpret_cast<const char*>(in), static_cast<std::size_t>(size)));
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[i] = static_cast<unsigned char>(text[i]);
    }
    out[text.size()] = '\0';
    return static_cast<int>(text.size());
}

inline int EVP_DecodeBlock(unsigned char* out, const unsigned char* in, int size) {
    if (size < 0) {
        return -1;
    }
    return engine::web::Aes128Cbc::DecodeBase64(out, reinterpret_cast<const char*>(in), static_cast<std::size_t>(size));
}

} // namespace
