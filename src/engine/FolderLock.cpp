#include "engine/FolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>

namespace engine {

FolderLock::eResult FolderLock::Acquire(const std::filesystem::path& folder, const std::string& name,
                                        std::unique_ptr<FolderLock>& lock, std::string& error) {
    const std::filesystem::path file = folder / name;
    // O_NOFOLLOW: a link put in its place does not make us create or lock a file elsewhere.
    FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return eResult::FAILED;
    }
    // Each open of the file is its own lock holder, so a second lock in this very process is
    // refused too, as another program's would be.
    while (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        if (errno == EWOULDBLOCK) {
            return eResult::HELD_ELSEWHERE;
        }
        if (errno != ENOSYS && errno != EOPNOTSUPP && errno != ENOTSUP) {
            error = "cannot lock " + file.string() + ": " + std::strerror(errno);
            return eResult::FAILED;
        }
        break; // no locks on this file system
    }
    lock.reset(new FolderLock(fd.Release()));
    return eResult::LOCKED;
}

} // namespace engine
