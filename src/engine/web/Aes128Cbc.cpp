/*
 * Encrypts and decrypts with AES-128 in CBC mode, and converts bytes to and from Base64 text. The
 * constructor expands the key into round keys and loads the initial vector into mChain. Encrypt
 * and Decrypt then pass each 16-byte block through EncryptBlock or DecryptBlock and leave the
 * latest ciphertext block in mChain. Because of that shared state, one object follows one stream
 * in one direction, and its calls must come in stream order. The Base64 functions use neither the
 * key nor the chain.
 */
#include "engine/web/Aes128Cbc.h"

#include <cstring>

namespace engine::web {

namespace {

constexpr std::uint8_t cSbox[256] = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76, 0xca, 0x82, 0xc9,
    0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0, 0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f,
    0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15, 0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07,
    0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75, 0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3,
    0x29, 0xe3, 0x2f, 0x84, 0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58,
    0xcf, 0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8, 0x51, 0xa3,
    0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2, 0xcd, 0x0c, 0x13, 0xec, 0x5f,
    0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73, 0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88,
    0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb, 0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac,
    0x62, 0x91, 0x95, 0xe4, 0x79, 0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a,
    0xae, 0x08, 0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a, 0x70,
    0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e, 0xe1, 0xf8, 0x98, 0x11,
    0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf, 0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42,
    0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16};

/// The inverse S-box, derived once from cSbox.
struct InverseSbox {
    std::uint8_t mTable[256]{};
    InverseSbox() {
        for (int i = 0; i < 256; ++i) {
            // The S-box holds each byte value exactly once, so this fills the whole table:
            // cSbox[0] is 0x63, hence mTable[0x63] is 0.
            mTable[cSbox[i]] = static_cast<std::uint8_t>(i);
        }
    }
};
const InverseSbox& Inverse() {
    // Built on the first call; C++ guarantees that a local static is initialised once even when
    // threads race here.
    static const InverseSbox table;
    return table;
}

// Doubles in the field: when the top bit is shifted out, the result is reduced with 0x1b. So 0x57
// gives 0xae, while 0x80 gives 0x1b.
std::uint8_t Times2(std::uint8_t x) { return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0x00)); }

/// Multiplication in AES's field GF(2^8).
std::uint8_t Multiply(std::uint8_t x, std::uint8_t y) {
    std::uint8_t product = 0;
    // Adds, by XOR, the doublings of x that the bits of y select. For x = 2 and y = 9, bit 0 adds
    // 2 and bit 3 adds 16, giving 18.
    while (y != 0) {
        if (y & 1) {
            product ^= x;
        }
        x = Times2(x);
        y >>= 1;
    }
    return product;
}

// XOR undoes itself, so encryption and decryption share this step; key must point at 16 readable
// bytes.
void AddRoundKey(Aes128Cbc::Block& state, const std::uint8_t* key) {
    for (std::size_t i = 0; i < Aes128Cbc::cBlockSize; ++i) {
        state[i] ^= key[i];
    }
}

// The state is column-major, as in FIPS-197: byte r + 4c is row r of column c.
void ShiftRows(Aes128Cbc::Block& s) {
    // The copy is needed because the loop overwrites bytes that it reads again later. Row 0 does
    // not move; in row 1, s[1] takes t[5].
    const Aes128Cbc::Block t = s;
    for (int r = 1; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            s[r + 4 * c] = t[r + 4 * ((c + r) % 4)];
        }
    }
}

void InverseShiftRows(Aes128Cbc::Block& s) {
    const Aes128Cbc::Block t = s;
    for (int r = 1; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The same index pair with source and target swapped: s[5] takes t[1], which puts back
            // what ShiftRows moved.
            s[r + 4 * ((c + r) % 4)] = t[r + 4 * c];
        }
    }
}

void MixColumns(Aes128Cbc::Block& s) {
    for (int c = 0; c < 4; ++c) {
        std::uint8_t* col = &s[4 * c];
        // All four bytes are read first, since each output depends on the whole old column.
        // Times2(a) ^ a is three times a, so the first row has the factors 2, 3, 1, 1.
        const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = static_cast<std::uint8_t>(Times2(a0) ^ Times2(a1) ^ a1 ^ a2 ^ a3);
        col[1] = static_cast<std::uint8_t>(a0 ^ Times2(a1) ^ Times2(a2) ^ a2 ^ a3);
        col[2] = static_cast<std::uint8_t>(a0 ^ a1 ^ Times2(a2) ^ Times2(a3) ^ a3);
        col[3] = static_cast<std::uint8_t>(Times2(a0) ^ a0 ^ a1 ^ a2 ^ Times2(a3));
    }
}

void InverseMixColumns(Aes128Cbc::Block& s) {
    for (int c = 0; c < 4; ++c) {
        std::uint8_t* col = &s[4 * c];
        const std::uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        // The factors 14, 11, 13, 9 form the inverse of the matrix in MixColumns, rotated by one
        // place for each row.
        col[0] = Multiply(a0, 14) ^ Multiply(a1, 11) ^ Multiply(a2, 13) ^ Multiply(a3, 9);
        col[1] = Multiply(a0, 9) ^ Multiply(a1, 14) ^ Multiply(a2, 11) ^ Multiply(a3, 13);
        col[2] = Multiply(a0, 13) ^ Multiply(a1, 9) ^ Multiply(a2, 14) ^ Multiply(a3, 11);
        col[3] = Multiply(a0, 11) ^ Multiply(a1, 13) ^ Multiply(a2, 9) ^ Multiply(a3, 14);
    }
}

constexpr char cBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The six bits of a Base64 letter; "=" counts as zero; -1 outside the alphabet.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    if (c == '=') {
        return 0;
    }
    return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

} // namespace

// Both key and iv must point at 16 readable bytes; they are copied, so the caller may release them
// afterwards. The first round key is the key itself, and the loop derives the rest four bytes at a
// time.
Aes128Cbc::Aes128Cbc(const std::uint8_t* key, const std::uint8_t* iv) {
    std::memcpy(mRoundKeys.data(), key, 16);
    std::memcpy(mChain.data(), iv, cBlockSize);
    std::uint8_t roundConstant = 1;
    for (std::size_t i = 16; i < mRoundKeys.size(); i += 4) {
        std::uint8_t word[4] = {mRoundKeys[i - 4], mRoundKeys[i - 3], mRoundKeys[i - 2], mRoundKeys[i - 1]};
        // The first word of each round key (i = 16, 32, ...) is rotated by one byte, substituted
        // and mixed with a round constant, which doubles each time: 1, 2, 4 and so on.
        if (i % 16 == 0) {
            // Saved because word[0] is overwritten before word[3] needs it.
            const std::uint8_t first = word[0];
            word[0] = static_cast<std::uint8_t>(cSbox[word[1]] ^ roundConstant);
            word[1] = cSbox[word[2]];
            word[2] = cSbox[word[3]];
            word[3] = cSbox[first];
            roundConstant = Times2(roundConstant);
        }
        for (std::size_t j = 0; j < 4; ++j) {
            mRoundKeys[i + j] = mRoundKeys[i + j - 16] ^ word[j];
        }
    }
}

void Aes128Cbc::EncryptBlock(Block& state) const {
    AddRoundKey(state, &mRoundKeys[0]);
    for (int round = 1; round <= 10; ++round) {
        for (std::uint8_t& byte : state) {
            byte = cSbox[byte];
        }
        ShiftRows(state);
        // The last round leaves out the column mixing, as AES defines it; DecryptBlock relies on
        // this.
        if (round != 10) {
            MixColumns(state);
        }
        AddRoundKey(state, &mRoundKeys[static_cast<std::size_t>(16 * round)]);
    }
}

void Aes128Cbc::DecryptBlock(Block& state) const {
    const auto& inverse = Inverse().mTable;
    // Decryption starts with the last round key, at 16 * 10 = 160, and walks back to the first.
    AddRoundKey(state, &mRoundKeys[160]);
    for (int round = 9; round >= 0; --round) {
        InverseShiftRows(state);
        for (std::uint8_t& byte : state) {
            byte = inverse[byte];
        }
        AddRoundKey(state, &mRoundKeys[static_cast<std::size_t>(16 * round)]);
        // Before round key 0 was added, encryption had mixed no columns, so there is nothing to
        // undo here.
        if (round != 0) {
            InverseMixColumns(state);
        }
    }
}

void Aes128Cbc::Encrypt(const std::uint8_t* in, std::uint8_t* out, std::size_t size) {
    // Only whole blocks are processed and no padding is added: with size 40, 32 bytes are written
    // and the last 8 of out stay untouched.
    for (std::size_t offset = 0; offset + cBlockSize <= size; offset += cBlockSize) {
        Block block;
        for (std::size_t i = 0; i < cBlockSize; ++i) {
            block[i] = in[offset + i] ^ mChain[i];
        }
        EncryptBlock(block);
        std::memcpy(out + offset, block.data(), cBlockSize);
        // The chain outlives the call, so a message passed in several pieces of whole blocks
        // encrypts as it would in one call.
        mChain = block;
    }
}

void Aes128Cbc::Decrypt(const std::uint8_t* in, std::uint8_t* out, std::size_t size) {
    for (std::size_t offset = 0; offset + cBlockSize <= size; offset += cBlockSize) {
        Block cipher;
        // The ciphertext is kept aside because it becomes the next chain value, and out may be the
        // same buffer as in.
        std::memcpy(cipher.data(), in + offset, cBlockSize);
        Block block = cipher;
        DecryptBlock(block);
        for (std::size_t i = 0; i < cBlockSize; ++i) {
            out[offset + i] = block[i] ^ mChain[i];
        }
        mChain = cipher;
    }
}

std::string Aes128Cbc::EncodeBase64(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // The cast to an unsigned byte comes first, as a negative char would otherwise spread its
        // sign into the upper bits.
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])) << 16;
        if (left > 1) {
            group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
        }
        if (left > 2) {
            group |= static_cast<std::uint8_t>(bytes[i + 2]);
        }
        text += cBase64[(group >> 18) & 63];
        text += cBase64[(group >> 12) & 63];
        // Missing bytes count as zero bits and their letters become "=": the single byte "M"
        // (0x4D) gives "TQ==".
        text += left > 1 ? cBase64[(group >> 6) & 63] : '=';
        text += left > 2 ? cBase64[group & 63] : '=';
    }
    return text;
}

int Aes128Cbc::DecodeBase64(std::uint8_t* out, const char* in, std::size_t size) {
    while (size > 0 && IsBlank(*in)) {
        ++in;
        --size;
    }
    while (size > 0 && (IsBlank(in[size - 1]) || in[size - 1] == '\n' || in[size - 1] == '\r')) {
        --size;
    }
    // Without its surrounding blanks the text must be whole groups of four letters; empty text
    // passes and returns 0.
    if (size % 4 != 0) {
        return -1;
    }
    int written = 0;
    for (std::size_t i = 0; i < size; i += 4) {
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const int value = Base64Value(in[i + j]);
            if (value < 0) {
                // Groups decoded before the bad letter have already been written to out.
                return -1;
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // Each group writes three bytes, padding included, so out needs size / 4 * 3 bytes of
        // room. "TQ==" returns 3, with the bytes 0x4D, 0, 0.
        out[written++] = static_cast<std::uint8_t>(group >> 16);
        out[written++] = static_cast<std::uint8_t>(group >> 8);
        out[written++] = static_cast<std::uint8_t>(group);
    }
    return written;
}

} // namespace engine::web
