#include "engine/DurableFile.h"

#include "engine/FileDescriptor.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#ifdef __EMSCRIPTEN__
#include "engine/web/WebStorage.h"
#endif

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

// A save or preference file is a few kilobytes; a file this large is not one of ours, and
// reading it whole could exhaust memory.
constexpr off_t cMaxReadBytes = 64 * 1024 * 1024;

std::string Reason(const std::string& what, const fs::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

/// Writes a new file with `bytes` and flushes it to disk; on failure removes what it wrote.
/// `file` is a side name of ours: whatever an earlier run left there goes first, and the file is
/// created anew, so that a FIFO or a link found under that name is never opened.
bool WriteSynced(const fs::path& file, std::string_view bytes, std::string& error) {
    ::unlink(file.c_str());
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        error = Reason("cannot create", file, errno);
        return false;
    }
    bool ok = WriteAll(fd.Get(), bytes);
    if (!ok) {
        error = Reason("cannot write", file, errno);
    } else if (::fsync(fd.Get()) != 0) {
        error = Reason("cannot flush", file, errno);
        ok = false;
    } else if (!fd.Close()) {
        error = Reason("cannot close", file, errno);
        ok = false;
    }
    if (!ok) {
        fd.Close();
        ::unlink(file.c_str());
    }
    return ok;
}

/// Counts the temporary names this process has given out.
std::uint64_t sTempCount = 0;

bool LinkUnsupported(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS;
}

/// Gives the current content of `file` the name `backup` in one atomic rename, through a
/// hard link (or a flushed copy) under a side name.
bool KeepBackup(const fs::path& file, const fs::path& backup, std::string& error) {
    const fs::path side = DurableFile::TempName(backup);
    if (::link(file.c_str(), side.c_str()) != 0) {
        const int linkError = errno;
        if (!LinkUnsupported(linkError)) {
            error = Reason("cannot link the backup", side, linkError);
            return false;
        }
        const DurableFile::ReadResult previous = DurableFile::Read(file);
        if (previous.mState != DurableFile::eRead::READ) {
            error = previous.mError.empty() ? "the file to back up vanished: " + file.string() : previous.mError;
            return false;
        }
        if (!WriteSynced(side, previous.mBytes, error)) {
            return false;
        }
    }
    if (::rename(side.c_str(), backup.c_str()) != 0) {
        error = Reason("cannot rename the backup to", backup, errno);
        ::unlink(side.c_str());
        return false;
    }
    // When the backup already was this very file (an earlier save stopped right here), rename
    // succeeds without doing anything and the side name stays.
    ::unlink(side.c_str());
    return true;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return std::string(text, length);
}

} // namespace

DurableFile::ReadResult DurableFile::Read(const fs::path& file) {
    ReadResult result;
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer forever. Whatever is not a
    // regular file is refused below, before anything is read.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) {
            return result;
        }
        result.mState = eRead::FAILED;
        result.mError = Reason("cannot open", file, errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        result.mState = eRead::FAILED;
        result.mError = Reason("cannot examine", file, errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.mState = eRead::FAILED;
        result.mError = "not a regular file: " + file.string();
        return result;
    }
    if (info.st_size > cMaxReadBytes) {
        result.mState = eRead::TOO_LARGE;
        result.mError = "larger than 64 MiB: " + file.string();
        return result;
    }
    result.mBytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    while (true) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.mState = eRead::FAILED;
            result.mError = Reason("cannot read", file, errno);
            result.mBytes.clear();
            return result;
        }
        if (got == 0) {
            break;
        }
        result.mBytes.append(buffer, static_cast<std::size_t>(got));
        if (result.mBytes.size() > static_cast<std::size_t>(cMaxReadBytes)) {
            result.mState = eRead::TOO_LARGE;
            result.mError = "larger than 64 MiB: " + file.string();
            result.mBytes.clear();
            return result;
        }
    }
    result.mState = eRead::READ;
    return result;
}

bool DurableFile::Replace(const fs::path& file, std::string_view bytes, const fs::path& backup, std::string& error) {
    // Something other than a file under our name (a FIFO, a folder, a device) is not ours to
    // replace; stat follows a link, so a link to a regular file is replaced like the file.
    struct stat target {};
    if (::stat(file.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        error = "not a regular file: " + file.string();
        return false;
    }
    const fs::path temp = TempName(file);
    if (!WriteSynced(temp, bytes, error)) {
        return false;
    }
    // Only a file that exists gets a backup: after a load from the backup (no main file), the
    // backup stays as it is until a new main file exists.
    struct stat info {};
    if (!backup.empty() && ::lstat(file.c_str(), &info) == 0 && !KeepBackup(file, backup, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = Reason("cannot rename the new file to", file, errno);
        ::unlink(temp.c_str());
        return false;
    }
    return SyncFolderOf(file, error);
}

bool DurableFile::SyncFolderOf(const fs::path& file, std::string& error) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) {
        error = Reason("cannot open the folder", folder, errno);
        return false;
    }
    // Some file systems cannot flush a folder (EINVAL); their renames are as durable as they get.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) {
        error = Reason("cannot flush the folder", folder, errno);
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In a browser the folder lives in memory until it is copied to the page's persistent storage.
    web::WebStorage::Changed();
#endif
    return true;
}

fs::path DurableFile::KeepAside(const fs::path& file, std::string& error) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path candidate = attempt == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
        // link fails when the name is taken, so an earlier damaged file is never overwritten.
        if (::link(file.c_str(), candidate.c_str()) == 0) {
            std::string ignored; // the copy exists; a folder flush failure changes nothing here
            SyncFolderOf(file, ignored);
            return candidate;
        }
        const int linkError = errno;
        if (linkError == EEXIST) {
            continue;
        }
        if (!LinkUnsupported(linkError)) {
            error = Reason("cannot keep a copy of", file, linkError);
            return {};
        }
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) == 0) {
            continue;
        }
        const ReadResult read = Read(file);
        if (read.mState != eRead::READ) {
            error = read.mError.empty() ? "the file to keep vanished: " + file.string() : read.mError;
            return {};
        }
        if (!WriteSynced(candidate, read.mBytes, error)) {
            return {};
        }
        SyncFolderOf(file, error);
        return candidate;
    }
    error = "no free name to set aside " + file.string();
    return {};
}

fs::path DurableFile::MoveAside(const fs::path& file, std::string& error) {
    const fs::path aside = KeepAside(file, error);
    if (aside.empty()) {
        return {};
    }
    if (::unlink(file.c_str()) != 0) {
        error = Reason("cannot remove", file, errno);
        ::unlink(aside.c_str());
        return {};
    }
    std::string ignored; // the move itself is done; a folder flush failure changes nothing here
    SyncFolderOf(file, ignored);
    return aside;
}

fs::path DurableFile::TempName(const fs::path& file) {
    return file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++sTempCount);
}

void DurableFile::RemoveLeftovers(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // "<file>.tmp" is the one name earlier versions of the game used.
    const std::string legacy = file.filename().string() + ".tmp";
    const std::string prefix = legacy + "-";
    std::error_code ec;
    for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
        const std::string name = entry->path().filename().string();
        if (name != legacy && !name.starts_with(prefix)) {
            continue;
        }
        const fs::file_status status = entry->symlink_status(ec);
        if (!ec && (fs::is_regular_file(status) || fs::is_symlink(status))) {
            ::unlink(entry->path().c_str());
        }
    }
}

} // namespace engine
