// Fuzzes the save file reader: any bytes as the whole text of a save file, and the same bytes
// as the decrypted text behind a well-formed cipher, so that the JSON stage is reached too
// (a mutation of the ciphertext alone scrambles whole blocks of the text).
//
// Beyond "no crash": a text the reader accepts must survive a write and a second read
// unchanged, and the typed getters must cope with whatever a damaged file holds as a value.

#include "engine/Log.h"
#include "foundation/Crypt.h"
#include "foundation/SaveData.h"
#include "foundation/SaveDataBase.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void CheckRoundTrip(const SaveDataBase::Map& data) {
    const auto again = SaveDataBase::ParseFileText(SaveDataBase::MakeFileText(data));
    if (!again || *again != data) {
        std::fputs("a save read from a file did not read back the same after writing it\n", stderr);
        std::abort();
    }
}

void ReadEveryType(const SaveDataBase::Map& data) {
    // The store has no folder here: it lives in memory and never touches the disk.
    SaveData::Clear();
    for (const auto& [key, value] : data) {
        if (key.empty()) {
            continue; // the store refuses empty keys; a file may still hold one
        }
        SaveData::SetString(key, value);
        SaveData::GetInt(key, 1);
        SaveData::GetFloat(key, 1.0f);
        SaveData::GetListInt(key);
        SaveData::GetListFloat(key);
    }
}

void Check(std::string_view fileText) {
    const auto data = SaveDataBase::ParseFileText(fileText);
    if (data) {
        CheckRoundTrip(*data);
        ReadEveryType(*data);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader logs a line per decryption; millions of them would only slow the fuzzer.
    engine::Log::SetSink([](engine::Log::eLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    Check("\xEF\xBB\xBF" + Crypt::Encrypt(bytes));
    return 0;
}
