// Preloaded into the real program by the crash-injection run: every fsync and fdatasync first
// waits RAILYARD_SLOW_FSYNC_US microseconds (default 2000), as a phone's flash storage can, so
// that kills land inside each step of a save or a restore rather than only between them.

#include <cstdlib>

#include <dlfcn.h>
#include <unistd.h>

namespace {

void Wait() {
    const char* text = std::getenv("RAILYARD_SLOW_FSYNC_US");
    const long micros = text != nullptr ? std::strtol(text, nullptr, 10) : 2000;
    if (micros > 0) {
        ::usleep(static_cast<useconds_t>(micros));
    }
}

using Flush = int (*)(int);

Flush Next(const char* name) { return reinterpret_cast<Flush>(::dlsym(RTLD_NEXT, name)); }

} // namespace

extern "C" int fsync(int fd) {
    static const Flush real = Next("fsync");
    Wait();
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const Flush real = Next("fdatasync");
    Wait();
    return real(fd);
}
