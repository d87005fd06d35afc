/*
 * Appends one timestamped line per call to a file named by the environment; failures are not
 * reported to the caller.
 */
#include "common/timinglog.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace ts {

void TimingLog::mark(const char* label)
{
    const char* path = std::getenv(kVariable);
    if (path == nullptr || *path == '\0') {
        return;
    }
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    char line[256];
    // snprintf returns the length before any cut: at 300, the buffer holds 255 bytes of text, and
    // the size below is capped to that.
    const int length = std::snprintf(line, sizeof line, "%lld %ld %s\n",
                                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                                     static_cast<long>(::getpid()), label);
    if (length <= 0) {
        return;
    }
    // The mode counts only when this call creates the file; an existing one keeps its permissions.
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    // One write per line: with O_APPEND, lines of the program and of a reader never interleave.
    const auto size =
        static_cast<std::size_t>(length) < sizeof line ? static_cast<std::size_t>(length) : sizeof line - 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, line, size);
    ::close(fd);
}

} // namespace ts
