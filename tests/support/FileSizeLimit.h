#pragma once

#include <csignal>
#include <cstddef>

#include <sys/resource.h>

/// A disk that is full past `bytes` for this test process while the object lives: writing a file
/// beyond that size fails with EFBIG (the signal it would raise is ignored meanwhile), as
/// writing to a full disk fails. Each test runs in a process of its own, so no other test sees it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &mBefore);
        mSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mBefore;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &mBefore);
        std::signal(SIGXFSZ, mSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mBefore{};
    void (*mSignal)(int) = SIG_DFL;
};
