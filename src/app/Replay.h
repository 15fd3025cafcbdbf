#pragma once

#include "engine/WallClock.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class SessionRecorder;
} // namespace engine

/// The head of a recorded session: what the program needs to start the game as it started, as
/// comment lines a script reader skips:
///
///     #replay seed=123 lang=en now=2026-12-23T09:30:00.000 scene=SampleScene dev=0
///     #replay-file RailyardWorks.Railyard.savedata.json BASE64
///
/// One `#replay-file` line for each file of the data folder the game starts from (the saved game,
/// still in its own cipher, and the preferences), Base64 of its bytes.
struct Replay {
    std::uint32_t mSeed = 0;
    std::string mLanguage;
    std::string mNow; ///< local ISO 8601 time, as --now takes it
    std::string mScene;
    bool mDeveloper = false;
    std::vector<std::pair<std::string, std::string>> mFiles; ///< (file name in the data folder, bytes)

    /// The header's lines.
    std::string Header() const;
    /// The files of the data folder a session starts from, those that exist.
    static std::vector<std::pair<std::string, std::string>> StartFiles(const std::filesystem::path& dataFolder);
    /// Reads the header from the first lines of a script; nullopt when the script carries none
    /// (it is a plain script). A header that is there but damaged sets `error` to one line.
    static std::optional<Replay> Read(std::istream& script, std::string& error);
    /// Writes the files into `dataFolder`; false with `error` when one cannot be written.
    bool WriteFiles(const std::filesystem::path& dataFolder, std::string& error) const;

    /// The moment a recorded session starts at: `now` cut to the millisecond its header names,
    /// so that the replay starts at the very moment the session did.
    static engine::WallClock::TimePoint StartMoment(engine::WallClock::TimePoint now);
    /// A recorder of the session that starts at `start` (a StartMoment) from the files of
    /// `dataFolder`, with this header's seed, language, scene and developer switch. Its header is
    /// written first (also to `out` when it is not null, which must outlive the recorder). The
    /// engine takes it with SetRecorder before its scripted-play commands are added: they give
    /// the checkpoints their digests.
    std::unique_ptr<engine::SessionRecorder> StartRecording(const std::filesystem::path& dataFolder, std::ostream* out,
                                                            engine::WallClock::TimePoint start) const;

    /// A short digest of a state line: the first 16 hex digits of its SHA-256.
    static std::string Digest(const std::string& state);
};
