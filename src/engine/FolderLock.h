#pragma once

#include "engine/FileDescriptor.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// An advisory lock on a data folder, held as long as the object lives: one program at a time
/// plays on one folder, so that two copies never write over each other's files. The lock is a
/// file in the folder, locked with flock; the kernel lets go of it when the process ends in any
/// way, a kill included, so a crash never leaves the folder locked.
class FolderLock {
public:
    enum class eResult { LOCKED, HELD_ELSEWHERE, FAILED };

    /// Takes the lock of `folder` through the file `name` in it (created when missing). HELD_ELSEWHERE
    /// when another program (or another lock object of this one) holds it; FAILED, with the
    /// reason in `error`, when the lock file cannot be opened or locked. A file system without
    /// locks counts as LOCKED: there is nothing better to do there.
    static eResult Acquire(const std::filesystem::path& folder, const std::string& name,
                           std::unique_ptr<FolderLock>& lock, std::string& error);

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    explicit FolderLock(int fd) : mFd(fd) {}
    FileDescriptor mFd;
};

} // namespace engine
