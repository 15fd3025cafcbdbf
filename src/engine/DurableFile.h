#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Whole-file reading, crash-safe replacing and setting damaged files aside: the platform's
/// durable storage, shared by the preference store and the game's save store.
class DurableFile {
public:
    enum class eRead { MISSING, READ, FAILED };
    struct ReadResult {
        eRead mState = eRead::MISSING;
        std::string mBytes; ///< the whole file when READ
        std::string mError; ///< why, when FAILED
    };

    /// The whole file. Anything that is not a regular file (a FIFO, a folder, a device) FAILED
    /// at once, without waiting on it or reading from it.
    static ReadResult Read(const std::filesystem::path& file);

    /// Replaces `file` with `bytes` so that a crash at any moment leaves a complete file under
    /// that name, old or new: the bytes go to "<file>.tmp" in the same folder, are flushed to
    /// disk, and that file is renamed over `file`; then the folder is flushed.
    ///
    /// With a non-empty `backup`, the previous content of `file` is given that name first (a
    /// hard link, or a flushed copy where the file system has none), replacing the older backup
    /// in one rename: the backup too is always a complete file.
    ///
    /// Returns false with the reason in `error` when a step fails; `file` then still holds its
    /// previous content and the temporary file is removed. Refused at once when `file` exists
    /// and is not a regular file.
    static bool Replace(const std::filesystem::path& file, std::string_view bytes, const std::filesystem::path& backup,
                        std::string& error);

    /// Renames a damaged file to "<file>.corrupt-<UTC yyyymmdd-hhmmss>", adding "-1", "-2"...
    /// when that name is taken, so that nothing is deleted or overwritten. Returns the new path;
    /// empty with the reason in `error` when the file could not be moved.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);

    /// Flushes the folder holding `file`, so that renames and links in it survive a power cut.
    static bool SyncFolderOf(const std::filesystem::path& file, std::string& error);
};

} // namespace engine
