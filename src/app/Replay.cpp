/*
 * Turns the starting state of a session into text lines and back, so that a replay can begin from
 * the same seed, settings and files. When recording, StartRecording snapshots the data folder
 * through StartFiles, renders it with Header and hands each line to the recorder. When replaying,
 * Read parses those lines and WriteFiles puts the files back, which has to happen before the game
 * loads them. Header and Read share one format, so a change to either needs its match in the
 * other.
 */
#include "app/Replay.h"

#include "engine/SessionRecorder.h"
#include "foundation/SaveData.h"

#include <openssl/evp.h>

#include <fstream>
#include <sstream>

namespace {

// The trailing space matters: it keeps a "#replay-file " line from passing as the header's first
// line.
constexpr const char* cHead = "#replay ";
constexpr const char* cFileHead = "#replay-file ";

std::string Base64(const std::string& bytes) {
    // Four characters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock appends. Four bytes need 4 * 2 + 1 = 9; the call returns 8 and the resize
    // drops the NUL.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::optional<std::string> FromBase64(const std::string& text) {
    // EVP_DecodeBlock tolerates surrounding whitespace, so the length and the alphabet are checked
    // here first. Empty text passes and stands for an empty file.
    if (text.size() % 4 != 0 ||
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") !=
            std::string::npos) {
        return std::nullopt;
    }
    std::string bytes(3 * (text.size() / 4) + 1, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts the padding as bytes of zeros.
    std::size_t size = static_cast<std::size_t>(length);
    // For "QQ==" the decoder returns 3; the two padding characters take that down to 1, the real
    // byte count.
    for (std::size_t pad = text.size(); pad > 0 && text[pad - 1] == '='; --pad) {
        --size;
    }
    bytes.resize(size);
    return bytes;
}

/// A plain file name in the data folder, as a header may name one: no folder, no "..".
bool PlainName(const std::string& name) {
    // WriteFiles joins the name to the data folder, so a separator here would lead into another
    // folder.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.size() <= 255;
}

} // namespace

std::string Replay::Header() const {
    std::ostringstream out;
    // Values are written without quotes and Read splits at whitespace, so none of them, nor a file
    // name below, may contain a space.
    out << cHead << "seed=" << mSeed << " lang=" << mLanguage << " now=" << mNow << " scene=" << mScene
        << " dev=" << (mDeveloper ? 1 : 0) << '\n';
    for (const auto& [name, bytes] : mFiles) {
        out << cFileHead << name << ' ' << Base64(bytes) << '\n';
    }
    return out.str();
}

std::vector<std::pair<std::string, std::string>> Replay::StartFiles(const std::filesystem::path& dataFolder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : {SaveDataBase::FileName(), std::string("prefs.json")}) {
        std::ifstream in(dataFolder / name, std::ios::binary);
        // A file that does not exist yet, as before the first save, is left out rather than
        // recorded as empty.
        if (!in) {
            continue;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files.emplace_back(name, bytes.str());
    }
    return files;
}

std::optional<Replay> Replay::Read(std::istream& script, std::string& error) {
    std::string line;
    // Leaves `error` untouched, which is how a caller tells a plain script from a damaged header;
    // it should pass in an empty string. The first line has been taken from the stream by then.
    if (!std::getline(script, line) || !line.starts_with(cHead)) {
        return std::nullopt;
    }
    Replay replay;
    std::istringstream words(line.substr(std::string(cHead).size()));
    bool seed = false;
    for (std::string word; words >> word;) {
        const std::size_t equals = word.find('=');
        const std::string key = word.substr(0, equals);
        // A word without "=" becomes a key with an empty value, so a bare "dev" is refused below
        // as a bad entry.
        const std::string value = equals == std::string::npos ? "" : word.substr(equals + 1);
        if (key == "seed") {
            try {
                std::size_t used = 0;
                const unsigned long number = std::stoul(value, &used);
                // std::stoul stops at the first non-digit and wraps negative numbers, so both are
                // checked by hand: "12x" uses 2 of 3 characters, and "-1" could otherwise pass
                // where unsigned long has 32 bits. An empty value throws by itself and meets the
                // same handler.
                if (used != value.size() || number > 0xFFFFFFFFul || value.starts_with('-')) {
                    throw std::out_of_range(value);
                }
                replay.mSeed = static_cast<std::uint32_t>(number);
                seed = true;
            } catch (const std::exception&) {
                error = "line 1: the replay's seed " + value + " is not a number from 0 to 4294967295";
                return std::nullopt;
            }
        } else if (key == "lang" && (value == "ja" || value == "en")) {
            replay.mLanguage = value;
        } else if (key == "now") {
            replay.mNow = value;
        } else if (key == "scene") {
            replay.mScene = value;
        } else if (key == "dev" && (value == "0" || value == "1")) {
            replay.mDeveloper = value == "1";
        } else {
            error = "line 1: the replay's header has a bad entry " + word;
            return std::nullopt;
        }
    }
    // Scene and developer switch may be absent and then keep their defaults, an empty name and
    // false.
    if (!seed || replay.mLanguage.empty() || replay.mNow.empty()) {
        error = "line 1: the replay's header lacks its seed, language or start time";
        return std::nullopt;
    }
    for (int number = 2; script.peek() == '#' && std::getline(script, line); ++number) {
        if (!line.starts_with(cFileHead)) {
            break;
        }
        std::istringstream parts(line.substr(std::string(cFileHead).size()));
        std::string name;
        std::string text;
        std::string extra;
        parts >> name >> text;
        const auto bytes = FromBase64(text);
        // Blank text after the name is valid and gives an empty file; a third word is not.
        if (!PlainName(name) || !bytes || (parts >> extra)) {
            error = "line " + std::to_string(number) + ": the replay's file is damaged";
            return std::nullopt;
        }
        replay.mFiles.emplace_back(name, *bytes);
    }
    return replay;
}

bool Replay::WriteFiles(const std::filesystem::path& dataFolder, std::string& error) const {
    for (const auto& [name, bytes] : mFiles) {
        // Replaces a file of the same name. Files written before a failure stay, and the folder
        // must already exist.
        std::ofstream out(dataFolder / name, std::ios::binary | std::ios::trunc);
        out << bytes;
        // Closing flushes the buffer, so a full disk shows in the stream's state before it is
        // tested.
        out.close();
        if (!out) {
            error = "cannot write " + (dataFolder / name).string();
            return false;
        }
    }
    return true;
}

engine::WallClock::TimePoint Replay::StartMoment(engine::WallClock::TimePoint now) {
    // Goes through the header's own text form, so the recorder and a later replay get the same
    // value; `now` is the fallback if that text does not parse.
    const auto named = engine::WallClock::ParseLocal(engine::WallClock::FormatLocal(now));
    return named ? *named : now;
}

std::unique_ptr<engine::SessionRecorder> Replay::StartRecording(const std::filesystem::path& dataFolder,
                                                                std::ostream* out,
                                                                engine::WallClock::TimePoint start) const {
    // Works on a copy: only the time and the files are replaced. Call it before the session
    // changes the data folder, or the snapshot will not be the starting state.
    Replay head = *this;
    head.mNow = engine::WallClock::FormatLocal(start);
    head.mFiles = StartFiles(dataFolder);
    auto recorder = std::make_unique<engine::SessionRecorder>(out, 0, start);
    std::istringstream lines(head.Header());
    for (std::string line; std::getline(lines, line);) {
        recorder->Raw(line);
    }
    return recorder;
}

std::string Replay::Digest(const std::string& state) {
    unsigned char hash[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(state.data(), state.size(), hash, &length, EVP_sha256(), nullptr);
    static constexpr char cHex[] = "0123456789abcdef";
    std::string digest;
    // Eight bytes give sixteen digits, high half first: 0xAF becomes "af". A length left at 0
    // gives an empty digest.
    for (unsigned int i = 0; i < 8 && i < length; ++i) {
        digest.push_back(cHex[hash[i] >> 4]);
        digest.push_back(cHex[hash[i] & 0x0F]);
    }
    return digest;
}
