#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Whole-file reading, crash-safe replacing and setting damaged files aside: the platform's
/// durable storage, shared by the preference store and the game's save store.
class DurableFile {
public:
    /// MISSING: no such file. READ: the whole file is in mBytes. FAILED: it could not be read (it
    /// cannot be opened, it is not a regular file, an I/O error): its content is unknown.
    /// TOO_LARGE: a regular file too large to be one of ours (over 64 MiB); it was not read.
    enum class eRead { MISSING, READ, FAILED, TOO_LARGE };
    struct ReadResult {
        eRead mState = eRead::MISSING;
        std::string mBytes; ///< the whole file when READ
        std::string mError; ///< why, when FAILED or TOO_LARGE
    };

    /// The whole file. Anything that is not a regular file (a FIFO, a folder, a device) FAILED
    /// at once, without waiting on it or reading from it.
    static ReadResult Read(const std::filesystem::path& file);

    /// Replaces `file` with `bytes` so that a crash at any moment leaves a complete file under
    /// that name, old or new: the bytes go to a temporary file in the same folder (see TempName),
    /// are flushed to disk, and that file is renamed over `file`; then the folder is flushed.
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
    /// The same name for the same bytes, but `file` stays where it is: the set-aside copy is
    /// complete (a hard link, or a flushed copy where the file system has none) before anything
    /// else happens to `file`.
    static std::filesystem::path KeepAside(const std::filesystem::path& file, std::string& error);

    /// A name for a temporary file beside `file` that no other write uses, in this process or
    /// another: "<file>.tmp-<process>-<count>".
    static std::filesystem::path TempName(const std::filesystem::path& file);
    /// Removes the temporary files an earlier run left beside `file` when it was killed (the
    /// names TempName gives to `file`, and "<file>.tmp"); only regular files and links, never a
    /// folder. Call it
    /// only while no other process can be writing the file (the data folder's lock is held).
    static void RemoveLeftovers(const std::filesystem::path& file);

    /// Flushes the folder holding `file`, so that renames and links in it survive a power cut.
    static bool SyncFolderOf(const std::filesystem::path& file, std::string& error);
};

} // namespace engine
