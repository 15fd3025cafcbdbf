#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

/// A save file or save text that cannot be read or written: bad Base64, a ciphertext of the
/// wrong length, or a failure inside the cipher library.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

#ifndef RAILYARD_SAVE_KEY
#error "RAILYARD_SAVE_KEY (16 ASCII characters) comes from the build settings"
#endif
#ifndef RAILYARD_SAVE_IV
#error "RAILYARD_SAVE_IV (16 ASCII characters) comes from the build settings"
#endif

/// The cipher of the save file: AES-128-CBC with zero padding, carried as Base64 text.
///
/// The key and IV are fixed build settings, so the cipher keeps casual editing out of the save
/// rather than guarding a secret: the same game state always encrypts to the same text.
class Crypt {
public:
    static constexpr std::string_view cAesKey = RAILYARD_SAVE_KEY;
    static constexpr std::string_view cAesIV = RAILYARD_SAVE_IV;

    /// The UTF-8 bytes of `text`, zero-padded to the next multiple of 16 bytes (nothing added
    /// when already a multiple), encrypted, as standard Base64 with "=" padding on one line.
    static std::string Encrypt(std::string_view text);

    /// The reverse of Encrypt: the decrypted bytes including the trailing zero padding, which
    /// the reader of the text must ignore. Logs an information line first. Throws SaveError
    /// for text that is not one-line Base64 (length a multiple of 4, only the Base64 alphabet,
    /// at most two "=" and only at the end) or whose bytes are not whole 16-byte blocks.
    static std::string Decrypt(std::string_view cryptText);

    static constexpr std::size_t cBlockSize = 16;
};
