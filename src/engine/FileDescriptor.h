#pragma once

#include <cerrno>
#include <string_view>

#include <unistd.h>

namespace engine {

/// An open file descriptor, closed on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : mFd(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return mFd; }
    /// Hands the descriptor over without closing it.
    int Release() {
        const int fd = mFd;
        mFd = -1;
        return fd;
    }
    /// Closes now and says whether that worked: close can be the first to report a failed write.
    bool Close() {
        const int fd = mFd;
        mFd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int mFd;
};

/// Writes every byte, going on after interrupted and partial writes; false (errno set) on an error.
inline bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace engine
